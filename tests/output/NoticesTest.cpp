// The empty-file notice and the disk-malfunction screen.
#include <gtest/gtest.h>

#include "output/end/Notices.h"
#include "tests/viewer/SessionRun.h"

namespace output_test {
using namespace viewer_test;
namespace {

using viewer::Next;

// Shows the two notices that end in a full restart and checks their text as it stood during the
// wait. As both return only afterwards, the PollSnapshot has to exist before the call. The disk
// screen is run with and without its background file.
class NoticesTest : public SessionRunTest {};

TEST_F(NoticesTest, EmptyFileNoticeBeepsOnceAndRestarts) {
  Start();
  PollSnapshot shown;
  const std::uint64_t before = console::TickCount();
  EXPECT_EQ(output::EmptyFileNotice(session_), Next::FullRestart);
  // The 5 seconds the message promises, at 18 ticks a second: 5 * 18 = 90.
  EXPECT_GE(console::TickCount() - before, 90u);
  EXPECT_EQ(record_.bells, 1);
  EXPECT_TRUE(term::ScreenText(shown.Screen())
                  .starts_with(" The file you are attempting to load has nothing in it.\n"
                               " re-starting program in 5 seconds.\n"))
      << term::ScreenText(shown.Screen());
}

TEST_F(NoticesTest, DiskMalfunctionGoesBackToTheStartDirectoryOverTheBackground) {
  struct Case {
    const char* name;
    bool background;
  } cases[] = {{"with zekview.bsv", true}, {"without it", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string image{'\xfd', '\x00', '\xb8', '\x00', '\x00', '\x02', '\x00', 'B', '\x4e'};
    // Both rounds share one folder, so the second must delete the file the first one wrote, or it
    // would show the background again.
    if (c.background)
      tree_.Write("start/zekview.bsv", image);
    else
      std::filesystem::remove(tree_.Host("start/zekview.bsv"));
    tree_.MakeDir("start/zekdat");
    dosfs::ChangeDir("C:\\START\\ZEKDAT");
    Start();
    // Entered in graphics so that the check for a text screen below proves that the notice
    // switches modes itself.
    console::SetGraphicsMode();
    PollSnapshot shown;
    EXPECT_EQ(output::DiskMalfunctionScreen(session_), Next::FullRestart);
    EXPECT_EQ(dosfs::CurrentDir(), "\\START");
    const term::ScreenModel& screen = shown.Screen();
    EXPECT_FALSE(screen.graphics);
    // The image's 'B' lands in the top left cell, which the message does not cover; without the
    // file that cell stays blank.
    EXPECT_EQ(zek_test::CellOf(screen, 1, 1).ch, c.background ? 'B' : ' ');
    EXPECT_EQ(dialogs_test::RowBytes(screen, 10, 2, 59),
              "THERE SEEMS TO BE A MAJOR MALFUNCTION WITH YOUR DISK DRIVE.");
    EXPECT_EQ(dialogs_test::RowBytes(screen, 11, 2, 44),
              "PLEASE MAKE SURE YOU HAVE ENOUGH DISK SPACE.");
    EXPECT_EQ(dialogs_test::RowBytes(screen, 13, 2, 25), "RE-STARTING YOUR PROGRAM.");
    EXPECT_EQ(zek_test::CellOf(screen, 13, 2).attr, console::MakeAttr(2, 0));
    console::End();
  }
}

}  // namespace
}  // namespace output_test
