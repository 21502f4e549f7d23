// The shared test helpers themselves: what every area's tests rely on without
// looking, that a temporary folder goes away whole and that a program's run and an
// unprivileged check report what really happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/dosfs/dosfs.h"
#include "tests/support/Install.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDrive.h"
#include "tests/support/TempTree.h"
#include "tests/support/Unprivileged.h"

namespace {

using zek_test::ProgramResult;
using zek_test::RunProgram;
using zek_test::TempTree;

// Each test uses a shared helper and then checks its effect from outside: the file system once a
// tree or drive has gone, the streams and status of a small shell script, or the code a check
// hands back from its own process. Helpers that clean up do so in their destructors, so those
// tests hold them in an inner block and look again after it ends.
TEST(TempTree, HoldsWhatIsWrittenAndGoesAwayWhole) {
  std::filesystem::path root;
  {
    TempTree tree("zeksupport-");
    root = tree.Root();
    // The length is given because the literal would otherwise end at its zero byte; that byte and
    // the CR LF show that nothing is translated on the way.
    tree.Write("deep/er/file.bin", std::string("a\0b\r\n", 5));
    tree.MakeDir("empty");
    EXPECT_EQ(tree.Read("deep/er/file.bin"), std::string("a\0b\r\n", 5));
    EXPECT_EQ(tree.Read("missing"), "");
    EXPECT_EQ(tree.Names(), (std::set<std::string>{"deep", "empty"}));
    EXPECT_TRUE(tree.Has("empty"));
    TempTree other("zeksupport-");
    EXPECT_NE(other.Root(), root);
    // With no rights left on the root, the destructor has to give the owner's back before it can
    // remove the contents.
    std::filesystem::permissions(root, std::filesystem::perms::none);
  }
  EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(TempDrive, StandsOnItsFirstDriveAndGivesTheWorkingDirectoryBack) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::path root;
  {
    // E: is the root and D: a folder in it, so E:\D and the root of D: are the same host folder.
    zek_test::TempDrive drive({{'D', "d"}, {'E', ""}});
    root = drive.Root();
    EXPECT_EQ(dosfs::CurrentDrive(), 'D');
    EXPECT_EQ(dosfs::CurrentDir(), "\\");
    EXPECT_EQ(std::filesystem::current_path(), drive.Host("d"));
    EXPECT_EQ(dosfs::ResolveExisting("E:\\D"), drive.Host("d"));
    EXPECT_FALSE(dosfs::DriveExists('C'));
  }
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_FALSE(std::filesystem::exists(root));
}

// sh -c script, run by RunProgram.
ProgramResult RunScript(const std::string& script) {
  return RunProgram({"/bin/sh", {"-c", script}, {}, {}, std::nullopt});
}

TEST(RunProgram, ReportsStatusAndEachStreamApart) {
  // The cat case ends at once because standard input is /dev/null. The killed shell has no exit
  // status, yet its earlier output is kept. The 100000 bytes are more than a pipe holds by default
  // on Linux, so reading standard output to its end first would stall both sides.
  struct Case {
    const char* script;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {"echo out; echo err >&2; exit 3", 3, "out\n", "err\n"},
      {"cat; echo \"input ended $?\"", 0, "input ended 0\n", ""},
      {"echo before; kill -KILL $$", -1, "before\n", ""},
      {"head -c 100000 /dev/zero >&2; echo after", 0, "after\n", std::string(100000, '\0')},
  };
  for (const Case& c : cases) {
    const ProgramResult run = RunScript(c.script);
    EXPECT_EQ(run.status, c.status) << c.script;
    EXPECT_EQ(run.out, c.out) << c.script;
    EXPECT_EQ(run.err, c.err) << c.script;
  }
}

TEST(RunProgram, RunsInItsDirectoryWithItsEnvironmentAndFileSizeLimit) {
  // The limit of 4 bytes cuts the file to 1234 and makes printf return 1, while the longer output
  // passes through a pipe untouched. The value two=2 shows that a setting is split at its first
  // equals sign.
  TempTree tree("zeksupport-");
  const ProgramResult run =
      RunProgram({"/bin/sh",
                  {"-c",
                   "pwd; echo \"$ZEK_SUPPORT_A $ZEK_SUPPORT_B\"; printf 123456 > big; "
                   "echo \"write $?\""},
                  tree.Root(),
                  {"ZEK_SUPPORT_A=one", "ZEK_SUPPORT_B=two=2"},
                  4});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, tree.Host() + "\none two=2\nwrite 1\n");
  EXPECT_EQ(tree.Read("big"), "1234");
  // The settings are made in the child after the fork, so this process never sees them.
  EXPECT_EQ(getenv("ZEK_SUPPORT_A"), nullptr);

  // The directory is entered before the program is started, so a bad one gives 126 and a missing
  // program 127.
  EXPECT_EQ(RunProgram({"/bin/true", {}, tree.Root() / "missing", {}, std::nullopt}).status, 126);
  EXPECT_EQ(RunProgram({tree.Root() / "missing", {}, {}, {}, std::nullopt}).status, 127);
}

TEST(RunUnprivileged, RunsTheCheckApartAsAnOrdinaryUser) {
  const std::filesystem::path before = std::filesystem::current_path();
  // Run as root, the check must have become kNobody; otherwise the user stays as it was.
  const uid_t expected = geteuid() == 0 ? zek_test::kNobody : geteuid();
  EXPECT_EQ(zek_test::RunUnprivileged([expected] {
              // The codes 1 and 2 tell a failed chdir from wrong rights. The move to / stays in
              // the check's process, as the comparison of working directories below shows.
              if (chdir("/") != 0) return 1;
              return geteuid() == expected && getegid() != 0 ? 7 : 2;
            }),
            7);
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_EQ(zek_test::RunUnprivileged([]() -> int { throw std::runtime_error("x"); }),
            zek_test::kCheckThrew);
}

// The programs reach their directory through its DOS form, so it must name the same
// folder however many others appear beside it.
TEST(InstallDir, ProgramDirKeepsNamingItsOwnFolder) {
  // Made first, so its DOS path is fixed before the four sibling folders appear.
  zek_test::InstallDir first;
  first.WriteData("mark.txt", "first");
  zek_test::InstallDir others[4];
  for (const zek_test::InstallDir& other : others)
    other.WriteData("mark.txt", other.Host().string());
  EXPECT_EQ(dosfs::ReadWholeFile(first.ProgramDir() + "ZEKDAT\\MARK.TXT"), "first");
  for (const zek_test::InstallDir& other : others)
    EXPECT_EQ(dosfs::ReadWholeFile(other.ProgramDir() + "ZEKDAT\\MARK.TXT"), other.Host().string());
}

}  // namespace
