// zekcheck's start-up: the mode chosen from the argument, the title picture (or
// none), and the registry created when missing, seen through Esc at the prompt.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "checker/ZekCheck.h"
#include "common/console/Keys.h"
#include "common/console/console.h"
#include "tests/checker/CheckerInstall.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/StuckJournal.h"
#include "tests/support/Unprivileged.h"

namespace {

using checker_test::CheckerInstall;
using checker_test::RunChecker;
using zek_test::GraphicsRow;
using zek_test::Padded;

// Runs the checker from its argument up to its first stop and looks at what that leaves behind.
// Apart from the argument table, each test fills a CheckerInstall with files, gives RunChecker an
// argument and sometimes scripted keys, and then compares files, screen rows or bells with what it
// expects. The screen belongs to the shared console, so it is read after RunChecker returns and
// before EndRun.
TEST(ListArgumentTest, OnlyPrintAfterLeadingBlanksSelectsTheList) {
  // Letter case is ignored and blanks count only in front: "   Print" selects the list, but the
  // single blank at the end of "PRINT " is enough to refuse it.
  struct Case {
    const char* argument;
    bool list;
  } cases[] = {
      {"PRINT", true},   {"print", true},    {"   Print", true},
      {"", false},       {"PRINTER", false}, {"print x", false},
      {"PRINT ", false}, {"PRIN", false},    {"\\tPRINT", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checker::IsListArgument(c.argument), c.list) << '"' << c.argument << '"';
  }
}

// Paths are relative to root and held in a sorted set, so two snapshots compare equal whatever
// order the directory is read in. Only names are kept; a file whose contents changed looks the
// same here.
std::set<std::string> Tree(const std::filesystem::path& root) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    names.insert(std::filesystem::relative(entry.path(), root).string());
  return names;
}

// One non-zero pixel is enough. The prompt is on screen in every case below, so this works only
// because its text is not part of the pixels.
bool PictureShown() {
  const auto& pixels = console::Screen().pixels;
  return std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p != 0; });
}

TEST(CheckerStart, EscAtThePromptLeavesOnlyTheRegistryCreated) {
  const char* bin = std::getenv("ZEK_BIN");
  // Stops here when the variable is missing, because building a path from a null pointer is
  // undefined.
  ASSERT_NE(bin, nullptr);
  const std::filesystem::path shipped = std::filesystem::path(bin) / "zekview.pic";
  struct Case {
    const char* name;
    bool picture;              // copy the shipped picture in
    const char* pictureBytes;  // or write these bytes as the picture (nullptr: none)
  } cases[] = {
      {"shipped picture", true, nullptr},
      {"no picture", false, nullptr},
      {"picture shorter than its header", false, "\xfd\x00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckerInstall install;
    if (c.picture) std::filesystem::copy_file(shipped, install.Host() / "zekview.pic");
    if (c.pictureBytes) install.Write("zekview.pic", c.pictureBytes);
    // Taken after the picture is in place, so the picture is in both snapshots and only what the
    // run itself adds can differ.
    const std::set<std::string> before = Tree(install.Host());

    const checker_test::RunOutcome run = RunChecker(install, "print", {console::keys::kEsc});

    std::set<std::string> after = Tree(install.Host());
    // erase returns how many names it removed, so 1 proves the registry was created. With that
    // name gone, any other file left or lost makes the next comparison fail.
    EXPECT_EQ(after.erase("zekbbs.dat"), 1u);
    EXPECT_EQ(after, before);
    EXPECT_EQ(install.Read("zekbbs.dat"), checker_test::Registry({}));
    EXPECT_TRUE(console::InGraphicsMode());
    // A picture too short for its header must leave the screen as blank as no picture at all, so
    // only the shipped one expects pixels.
    EXPECT_EQ(PictureShown(), c.picture);
    EXPECT_EQ(GraphicsRow(console::Screen(), 23), Padded(" List to (S)creen or (P)rinter?", 40));
    EXPECT_EQ(GraphicsRow(console::Screen(), 24), Padded("", 40));
    EXPECT_EQ(run.bells, 0);
  }
  checker_test::EndRun();
}

TEST(CheckerStart, RegistryThatCannotBeCreatedStopsWithNothingToSee) {
  CheckerInstall install;
  // A directory already holding the registry's name makes creating the file fail even for root,
  // which permissions alone would not.
  std::filesystem::create_directory(install.Host() / "zekbbs.dat");

  const checker_test::RunOutcome run = RunChecker(install, "print", {{'S', 31}});

  EXPECT_EQ(GraphicsRow(console::Screen(), 22),
            Padded(" Nothing to see.......................", 40));
  // The prompt's row is empty: the run stopped before asking, so the scripted S has no effect.
  EXPECT_EQ(GraphicsRow(console::Screen(), 23), Padded("", 40));
  EXPECT_EQ(run.bells, 1);
  checker_test::EndRun();
}

TEST(CheckerStart, ChangeLeftThatCannotBeUndoneIsToldAndNothingIsChecked) {
  CheckerInstall install;
  const std::string registry = checker_test::Registry({" BBS: Known"});
  install.Write("zekbbs.dat", registry);
  // The BBS here is not in the registry, so a check that went ahead would add a line and break the
  // comparison with the old contents.
  install.WriteMessageFile("$current.txt", {" BBS: New"});
  zek_test::WriteStuckJournal(install.DataHost());

  const checker_test::RunOutcome run = RunChecker(install, "");

  EXPECT_EQ(GraphicsRow(console::Screen(), 20),
            Padded(" Could not undo an interrupted change!", 40));
  EXPECT_EQ(GraphicsRow(console::Screen(), 22),
            Padded(" Nothing to see.......................", 40));
  // One bell more than the nothing-to-see stop gives by itself.
  EXPECT_EQ(run.bells, 2);
  EXPECT_EQ(install.Read("zekbbs.dat"), registry);
  EXPECT_TRUE(std::filesystem::exists(install.DataHost() / "zekjrnl.dat"));
  checker_test::EndRun();
}

// A registry in a folder that cannot be listed is still there: it must be kept, not
// made anew. Root lists any folder, so the run happens as an ordinary user.
TEST(CheckerStart, RegistryThatCannotBeListedIsKept) {
  CheckerInstall install;
  const std::string registry = checker_test::Registry({" BBS: Kept Board"});
  install.Write("zekbbs.dat", registry);
  // The file is open to everyone, so the folder's mode is the only obstacle the ordinary user
  // meets.
  std::filesystem::permissions(install.Host() / "zekbbs.dat", std::filesystem::perms::all);
  // 0311 leaves search permission but no read permission: a file can be opened by its exact name,
  // yet the folder's names cannot be listed.
  ASSERT_EQ(::chmod(install.Host().c_str(), 0311), 0);
  const int status = zek_test::RunUnprivileged([&install] {
    RunChecker(install, "", {});
    return 0;
  });
  // Put back before the expectations, so the folder can be listed again even if one of them fails.
  ASSERT_EQ(::chmod(install.Host().c_str(), 0755), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(install.Read("zekbbs.dat"), registry);
}

}  // namespace
