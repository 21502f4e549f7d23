// The DOS shell and the conference list, with the argument recorder standing in for
// the user's shell and for zekcheck: the terminal handed over and taken back, the
// start drive and directory made current again, the viewer screen given back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "common/console/Clock.h"
#include "tests/viewer/SessionRun.h"
#include "viewer/commands/ShellCommands.h"

namespace viewer_test {
namespace {

using Lines = std::vector<std::string>;

class ShellCommandsTest : public SessionRunTest {
 protected:
  void SetUp() override {
    SessionRunTest::SetUp();
    setenv("ZEK_RECORD", tree_.Host("record").c_str(), 1);
    const char* shell = std::getenv("SHELL");
    savedShell_ = shell != nullptr ? shell : "";
  }
  void TearDown() override {
    setenv("SHELL", savedShell_.c_str(), 1);
    unsetenv("ZEK_RECORD");
    SessionRunTest::TearDown();
  }
  Lines Recorded() const {
    Lines lines;
    std::istringstream in(tree_.Read("record"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The screen but the clock's cells, which the clock blanks when it stops.
  static std::vector<term::Cell> AllButClock(const term::CellPage& cells) {
    std::vector<term::Cell> kept;
    for (int i = 0; i < term::kCells; ++i) {
      if (i < 72 || i >= term::kCols) kept.push_back(cells[static_cast<std::size_t>(i)]);
    }
    return kept;
  }
  std::string savedShell_;
};

TEST_F(ShellCommandsTest, DosShellHandsTheTerminalOverAndComesBackToTheStart) {
  setenv("SHELL", ZEK_RECORD_ARGS, 1);
  tree_.MakeDir("start/other");
  tree_.MakeDir("d/work");
  dosfs::ConfigureDrives("C=" + tree_.Host() + ",D=" + tree_.Host("d"));
  dosfs::ChangeDir("C:\\START\\OTHER");
  ASSERT_TRUE(dosfs::SelectDrive('D'));
  dosfs::ChangeDir("D:\\WORK");
  Start();
  console::ClockSetup(0, 0, 9, 1, 73, 32, true);
  console::ClockShow(1);
  PatternScreen();

  viewer::DosShell(session_);

  // The shell started where DOS stood, with the terminal and the hint to type EXIT.
  EXPECT_EQ(Recorded(), (Lines{tree_.Host("d/work"), ZEK_RECORD_ARGS}));
  EXPECT_EQ(record_.suspends, 1);
  EXPECT_EQ(record_.consoleDevice, "Ann, type EXIT from anywhere to return to ZEKVIEW.\r\n");
  EXPECT_EQ(dosfs::CurrentDrive(), 'C');
  EXPECT_EQ(dosfs::CurrentDir(), "\\START");
  EXPECT_EQ(std::filesystem::current_path(), tree_.Root() / "start");
  EXPECT_TRUE(console::ClockRunning());
  EXPECT_EQ(AllButClock(console::Screen().cells), AllButClock(pattern_));
}

TEST_F(ShellCommandsTest, ConferenceListRunsZekcheckPrintFromTheProgramDirectory) {
  std::filesystem::copy_file(ZEK_RECORD_ARGS, tree_.Host("start/zekcheck"));
  tree_.MakeDir("start/other");
  dosfs::ChangeDir("C:\\START\\OTHER");
  Start();
  PatternScreen();
  PollSnapshot shown;
  const std::uint64_t before = console::TickCount();
  EXPECT_EQ(viewer::ShowConferenceList(session_), viewer::Next::WaitKey);
  EXPECT_GE(console::TickCount() - before, 36u);
  EXPECT_EQ(Recorded(), (Lines{tree_.Host("start/other"), "zekcheck", "print"}));
  EXPECT_EQ(record_.suspends, 1);
  const std::string text = term::ScreenText(shown.Screen());
  EXPECT_NE(text.find("\n Printing the Conference list\n for your pleasure Ann :)"),
            std::string::npos)
      << text;
  EXPECT_FALSE(console::InGraphicsMode());
  EXPECT_EQ(console::Screen().cells, pattern_);
}

TEST_F(ShellCommandsTest, ConferenceListWithoutZekcheckPrintsNothingAndComesBack) {
  Start();
  PatternScreen();
  testing::internal::CaptureStdout();
  EXPECT_EQ(viewer::ShowConferenceList(session_), viewer::Next::WaitKey);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(console::Screen().cells, pattern_);
}

}  // namespace
}  // namespace viewer_test
