// zekrep's screens, run in-process on the headless console: where each text stands
// and in which colour, the bells, and what the bottom row keeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "capture/CaptureRun.h"
#include "common/console/console.h"
#include "common/datastore/Journal.h"
#include "platform/dosfs/dosfs.h"
#include "tests/capture/CaptureInstall.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/HostFiles.h"
#include "tests/support/TempTree.h"

namespace {

namespace fs = std::filesystem;

// Attributes: foreground | background * 16 | 128 for blink.
constexpr std::uint8_t kLightCyanOnBlue = 0x1B;
constexpr std::uint8_t kYellowOnBlack = 0x0E;
// 0x83 is 128 for blink, 0 * 16 for the black background and 3 for cyan.
constexpr std::uint8_t kBlinkingCyanOnBlack = 0x83;
constexpr std::uint8_t kLightGreyOnBlack = 0x07;
constexpr std::uint8_t kGreenOnBlack = 0x02;

// A text whose first character stands at row and col, both counted from 1. Each of its cells must
// carry attr, so a run of blanks checks a coloured bar or a cleared stretch.
struct Expected {
  int row;
  int col;
  std::string text;
  std::uint8_t attr;
};

// The program's delivered path, C:\ZEK\, made an install in a fresh drive C:, and a
// mail reader's directory as the current one.
class CaptureScreen : public ::testing::Test {
 protected:
  // The reader's folder has to exist before it can become the current directory. Mapping C: to
  // root_ makes root_/zek the program's C:\ZEK\.
  void SetUp() override {
    fs::create_directories(root_ / "zek" / "zekdat");
    // The unnamed stream creates an empty file and closes it at the end of the statement.
    std::ofstream(root_ / "zek" / "zekdat" / "CONFDATE.DAT");
    fs::create_directories(root_ / "reader");
    fs::current_path(root_ / "reader");
    dosfs::ConfigureDrives("C=" + root_.string());
  }
  // SavedMessageScreen leaves its console running and is ended here; RefusalScreens ends its own
  // after each case, hence the check.
  void TearDown() override {
    if (console::Started()) console::End();
  }

  // Leaves the console started, because the tests read the screen's cells after the run. The bells
  // are counted into record_.
  void Run() {
    console::StartHeadless({}, &record_);
    capture::RunCapture(false);
  }
  static std::string TextAt(int row, int col, std::size_t length) {
    std::string text;
    for (int c = col; c < col + static_cast<int>(length); ++c) {
      text += static_cast<char>(console::CellAt(row, c).ch);
    }
    return text;
  }
  // A wrong text is reported and the check goes on, but the first wrong colour returns from this
  // function, leaving the rest of that screen unchecked. The calling test still continues with its
  // next statement.
  static void ExpectShown(const std::vector<Expected>& screen, const char* name) {
    for (const Expected& e : screen) {
      EXPECT_EQ(TextAt(e.row, e.col, e.text.size()), e.text) << name << " row " << e.row;
      for (int c = e.col; c < e.col + static_cast<int>(e.text.size()); ++c) {
        ASSERT_EQ(console::CellAt(e.row, c).attr, e.attr)
            << name << " row " << e.row << " column " << c;
      }
    }
  }

  zek_test::TempTree tree_{"zekscr."};
  // Must stay below tree_, since members are initialised in the order they are declared.
  const fs::path root_ = tree_.Root();
  zek_test::ScopedCurrentDir cwd_;  // after tree_: the process leaves the tree before it goes
  term::HeadlessRecord record_;
};

// Once the new message count is written, the count file turns into a folder and the
// next step fails: the journal can then not delete it again.
fs::path g_countFile;
// Ignores the step number and watches the file's bytes instead: the fault comes at the first step
// that finds the count at 1. This works only while the install has no saved message, as a later
// capture would write a higher number.
datastore::JournalFault CountFileBecomesAFolder(int) {
  if (zek_test::ReadHostFile(g_countFile) != " 1 \r\n") return datastore::JournalFault::None;
  fs::remove(g_countFile);
  fs::create_directory(g_countFile);
  return datastore::JournalFault::Fail;
}

// 47 characters, so from column 25 it ends at column 71. With 24 blanks before it and 9 after, the
// bar fills the 80 columns of row 1.
const std::string kTitle = "-Preparing Message for Zekview-               ^";

TEST_F(CaptureScreen, SavedMessageScreen) {
  std::ofstream(root_ / "reader" / "CURRENT.MSG", std::ios::binary) << MakeMessage(8, "Screen");
  Run();
  ExpectShown({{1, 1, std::string(24, ' '), kLightCyanOnBlue},
               {1, 25, kTitle, kLightCyanOnBlue},
               {1, 72, std::string(9, ' '), kLightCyanOnBlue},
               {2, 5, "Working...", kBlinkingCyanOnBlack},
               {3, 1, "You have saved 1 Messages this session.", kLightGreyOnBlack},
               {5, 1, " 8 lines in message.", kGreenOnBlack}},
              "saved");
  EXPECT_EQ(TextAt(25, 1, 6), "ZEKREP");
  EXPECT_EQ(console::CellAt(25, 1).attr, kYellowOnBlack);
  EXPECT_EQ(record_.bells, 0);
}

// The cases share one install and run in this order, each on what the ones before left there. None
// of them may save a message, because the fifth waits for a count of 1. A new case has to keep to
// that, and must not come between the last two.
TEST_F(CaptureScreen, RefusalScreens) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& root)> arrange;
    std::vector<Expected> shown;
    int bells;
  } const cases[] = {
      {"no CURRENT.MSG",
       [](const fs::path&) {},
       {{1, 1, " You cannot run this program by it's self.", kGreenOnBlack},
        {2, 1, " You must run it from your mail reader.", kGreenOnBlack},
        {4, 1, " If you are running it from your mail reader and you still get this",
         kGreenOnBlack},
        {5, 1, "error then you have set up something wrong.", kGreenOnBlack},
        {6, 1, "Please refer to the Zekview documents that came with the program.", kGreenOnBlack},
        {20, 2, "Press any key to exit...", kGreenOnBlack},
        {25, 1, std::string(80, ' '), kGreenOnBlack}},
       3},
      {"no CONFDATE.DAT",
       [](const fs::path& root) {
         std::ofstream(root / "reader" / "CURRENT.MSG", std::ios::binary)
             << MakeMessage(8, "Screen");
         // The loop puts this file back after the case. The 47 blanks expected from column 25
         // cover the length of kTitle, so the title must not be on this screen.
         fs::remove(root / "zek" / "zekdat" / "CONFDATE.DAT");
       },
       {{5, 5, "You must run 'SETUPZEK' first.", kBlinkingCyanOnBlack},
        {1, 25, std::string(47, ' '), kLightGreyOnBlack}},
       0},
      {"six lines",
       [](const fs::path& root) {
         // One line below the smallest message: FirstLines keeps the CR LF of the sixth line, so
         // the file holds six whole lines and the screen must name that number.
         std::ofstream(root / "reader" / "CURRENT.MSG", std::ios::binary)
             << FirstLines(MakeMessage(7, "Screen"), 6);
       },
       {{5, 5, "CURRENT.MSG is too short to be a message!", kYellowOnBlack},
        {7, 5, "It holds 6 lines; a message has 7 header lines at least.", kLightGreyOnBlack},
        {8, 5, "Nothing was saved.", kLightGreyOnBlack}},
       3},
      {"index file on a full disk",
       [](const fs::path& root) {
         std::ofstream(root / "reader" / "CURRENT.MSG", std::ios::binary)
             << MakeMessage(8, "Screen");
         // Writing to /dev/full fails with "no space left on device", so the index write fails
         // without a disk being filled. The link stays after the case.
         fs::create_symlink("/dev/full", root / "zek" / "zekdat" / "$current.num");
       },
       {{5, 5, "Your message was NOT saved!", kYellowOnBlack},
        {8, 5, "Your saved messages are as they were before.", kLightGreyOnBlack}},
       3},
      {"a count file that cannot be put back",
       [](const fs::path& root) {
         std::ofstream(root / "reader" / "CURRENT.MSG", std::ios::binary)
             << MakeMessage(8, "Screen");
         // Removes the link left by the case before, not /dev/full itself; otherwise this run
         // would fail on the index again.
         fs::remove(root / "zek" / "zekdat" / "$current.num");
         // Set before the hook is installed, because the hook is a plain function and can learn
         // the path only from this global.
         g_countFile = root / "zek" / "zekdat" / "$current.mes";
         datastore::SetJournalStepHook(CountFileBecomesAFolder);
       },
       {{5, 5, "Your message was NOT saved!", kYellowOnBlack},
        {8, 5, "Some files in the zekdat directory could not be put back.", kLightGreyOnBlack}},
       3},
      {"a change left that cannot be undone",
       [](const fs::path& root) {
         // Only the message is arranged. The change that cannot be undone is the one the case
         // before left behind, with a folder still standing where the count file belongs.
         std::ofstream(root / "reader" / "CURRENT.MSG", std::ios::binary)
             << MakeMessage(8, "Screen");
       },
       {{5, 5, "The capture files could not be put back!", kYellowOnBlack},
        {7, 5, "An interrupted change is still to be undone; the next run tries again.",
         kLightGreyOnBlack},
        {8, 5, "Nothing was saved.", kLightGreyOnBlack}},
       3},
  };
  for (const Case& c : cases) {
    // The first case needs this file missing and the others write their own. Removing a file that
    // is not there is no error.
    fs::remove(root_ / "reader" / "CURRENT.MSG");
    c.arrange(root_);
    // Clears the bells of the case before, so that c.bells is the number for this run alone.
    record_ = {};
    Run();
    // The hook outlives the run that set it; left in place, it would also be called in the next
    // case.
    datastore::SetJournalStepHook(nullptr);
    // Reads the cells while the console is still up, so it has to come before End.
    ExpectShown(c.shown, c.name);
    EXPECT_EQ(record_.bells, c.bells) << c.name;
    console::End();
    fs::create_directories(root_ / "zek" / "zekdat");
    // Append mode creates the file where a case removed it and leaves existing bytes alone.
    std::ofstream(root_ / "zek" / "zekdat" / "CONFDATE.DAT", std::ios::app);
  }
  // The capture file written before the index failed is cut back to nothing.
  EXPECT_FALSE(fs::exists(root_ / "zek" / "$current.txt"));
}

}  // namespace
