// The conference chooser from the start-up picker and from the File menu.
#include <gtest/gtest.h>

#include "common/console/Clock.h"
#include "common/console/Keys.h"
#include "platform/text/Ascii.h"
#include "tests/viewer/SessionRun.h"
#include "viewer/chooser/ConferenceChooser.h"

namespace viewer_test {
namespace {

using namespace console::keys;
using viewer::Next;

class ConferenceChooserTest : public SessionRunTest {
 protected:
  void SetUp() override {
    SessionRunTest::SetUp();
    tree_.Write("start/zekdat/(01)1.txt", "text\r\n");
    tree_.Write("start/zekdat/(02)1.txt", "text\r\n");
    session_.index.MessageCount = 5;
    session_.index.MsgState.assign(6, viewer::MsgStateValue::Marked);
  }
  // The start-up screen the chooser's way in finds in ScreenSaveA.
  void StartUpScreen() {
    PatternScreen();
    session_.state.ScreenSaveA = pattern_;
  }
};

TEST_F(ConferenceChooserTest, ChosenConferenceRestartsTheScreensOnTheDataDirectory) {
  Start({{kDown}, {kEnter}});
  StartUpScreen();
  console::ClockSetup(0, 0, 9, 1, 73, 32, true);
  console::ClockShow(1);
  ScreenAtKey shown(1);
  EXPECT_EQ(viewer::StartUpConferenceChooser(session_), Next::ScreensRestart);
  const viewer::SessionState& s = session_.state;
  EXPECT_EQ(ascii::UpperCased(s.CurrentFile), "(02)1.TXT");
  EXPECT_EQ(s.FileDir, s.DataDir);
  EXPECT_TRUE(s.DirectLoad);
  EXPECT_EQ(s.SkipSplash, viewer::TitlePicture::Skip);
  EXPECT_EQ(session_.index.MessageCount, 0);
  EXPECT_TRUE(session_.index.MsgState.empty());
  EXPECT_FALSE(console::ClockRunning());
  // The chooser's texts, over the start-up screen with the background blank (no image).
  const term::ScreenModel& screen = shown.Screen();
  EXPECT_EQ(dialogs_test::RowBytes(screen, 9, 40, 38), "Use Up/Down/Page up/Page down/Home/End");
  EXPECT_EQ(dialogs_test::RowBytes(screen, 10, 40, 29), "Press (ENTER) to select file.");
  EXPECT_EQ(dialogs_test::RowBytes(screen, 12, 30, 31), "Ok Ann your wish is my command.");
  EXPECT_EQ(dialogs_test::RowBytes(screen, 13, 30, 27), "Please choose a conference.");
  EXPECT_EQ(dialogs_test::RowBytes(screen, 18, 28, 21), "(ESC) to end program.");
  EXPECT_EQ(zek_test::CellOf(screen, 18, 28).attr, console::MakeAttr(30, 1));
  EXPECT_EQ(zek_test::CellOf(screen, 9, 40).attr, console::MakeAttr(3, 0));
  EXPECT_EQ(zek_test::CellOf(screen, 1, 1).ch, ' ');
}

TEST_F(ConferenceChooserTest, EscAtTheStartAsksWhetherToEndTheSession) {
  struct Case {
    const char* name;
    std::vector<TimedKey> keys;
    Next next;
  } cases[] = {
      {"y", {{kEsc}, {Char('y')}, {kEnter}}, Next::End},
      {"Y", {{kEsc}, {Char('Y')}, {kEnter}}, Next::End},
      {"n", {{kEsc}, {Char('n')}, {kEnter}}, Next::FullRestart},
      {"Esc", {{kEsc}, {kEsc}}, Next::FullRestart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(tree_.Host("start/online.dat"));
    Start(c.keys);
    StartUpScreen();
    ScreenAtKey shown(2);
    EXPECT_EQ(viewer::StartUpConferenceChooser(session_), c.next);
    EXPECT_FALSE(session_.state.NoFileYet);
    EXPECT_EQ(dialogs_test::RowBytes(shown.Screen(), 10, 19, 37),
              "Do you wish to end this session Ann? ");
    EXPECT_EQ(tree_.Has("start/online.dat"), c.next == Next::End);
    EXPECT_EQ(console::KeysRead(), c.keys.size());  // no end question after the yes
    console::End();
  }
}

TEST_F(ConferenceChooserTest, EscFromTheFileMenuGoesBackToTheFileAsItWas) {
  Start({{kEsc}});
  PatternScreen();
  viewer::SessionState& s = session_.state;
  s.ScreenSaveA = pattern_;
  s.PreviousFile = "$current.txt";
  s.CurrentFile = s.DataDir + "*.txt";
  s.NoFileYet = false;
  EXPECT_EQ(viewer::ConferenceChooser(session_), Next::WaitKey);
  EXPECT_EQ(s.CurrentFile, "$current.txt");
  EXPECT_EQ(s.FileDir, s.ProgramDir);
  EXPECT_EQ(session_.index.MessageCount, 5);
  EXPECT_EQ(console::Screen().cells, pattern_);
}

}  // namespace
}  // namespace viewer_test
