// Help and the idle handler: each covers the viewer screen until a key, uses the key
// up and gives the screen back.
#include <gtest/gtest.h>

#include "output/progress/ProgressFigure.h"
#include "tests/viewer/SessionRun.h"
#include "viewer/commands/ScreenCommands.h"

namespace viewer_test {
namespace {

class ScreenCommandsTest : public SessionRunTest {};

TEST_F(ScreenCommandsTest, HelpShowsItsImageOrABlankScreenUntilAKey) {
  const std::string image{'\xfd', '\x00', '\xb8', '\x00', '\x00', '\x02', '\x00', 'H', '\x1f'};
  for (bool present : {true, false}) {
    SCOPED_TRACE(present ? "with zekhelp.001" : "without it");
    if (present)
      tree_.Write("start/zekhelp.001", image);
    else
      std::filesystem::remove(tree_.Host("start/zekhelp.001"));
    Start({{Char('x'), 20}, {Char('y')}});
    PatternScreen();
    ScreenAtKey shown(1);
    EXPECT_EQ(viewer::ShowViewerHelp(session_), viewer::Next::WaitKey);
    EXPECT_EQ(zek_test::CellOf(shown.Screen(), 1, 1).ch, present ? 'H' : ' ');
    EXPECT_EQ(zek_test::CellOf(shown.Screen(), 1, 2).ch, ' ');
    EXPECT_EQ(console::Screen().cells, pattern_);
    EXPECT_EQ(console::WaitKeyPair().ascii, 'y');  // 'x' only ended the help
    console::End();
  }
}

// Eight idle minutes in the key wait start the screen saver; its key is used up, the
// page comes back, and the next wait is timed afresh.
TEST_F(ScreenCommandsTest, EightIdleMinutesBringTheScreenSaver) {
  Start({{Char('q'), viewer::kViewerIdleTicks + 40}, {Char('z'), viewer::kViewerIdleTicks - 5}});
  PatternScreen();
  output::ProgressState progress;
  EXPECT_EQ(console::WaitKeyPairFor(viewer::kViewerIdleTicks), term::KeyPair{});
  ScreenAtKey shown(1);
  EXPECT_EQ(viewer::IdleHandler(session_, progress), viewer::Next::WaitKey);
  EXPECT_TRUE(shown.Screen().graphics);
  EXPECT_EQ(console::KeysRead(), 1u);
  EXPECT_FALSE(console::InGraphicsMode());
  EXPECT_EQ(console::Screen().cells, pattern_);
  EXPECT_EQ(console::WaitKeyPairFor(viewer::kViewerIdleTicks).ascii, 'z');
}

TEST_F(ScreenCommandsTest, IdleWhileTheMergeIdleDisplayShowsGoesToItsKeyWait) {
  Start({{Char('q'), 100}});
  PatternScreen();
  session_.state.ScreenSaveA = console::Screen().cells;
  console::SetGraphicsMode();
  output::ProgressState progress;
  progress.IdleDisplay = true;
  EXPECT_EQ(viewer::IdleHandler(session_, progress), viewer::Next::WaitKey);
  EXPECT_EQ(progress.RedrawCounter, 1);  // the figure after 5 seconds, not the saver
  EXPECT_FALSE(progress.IdleDisplay);
  EXPECT_EQ(console::Screen().cells, pattern_);
}

}  // namespace
}  // namespace viewer_test
