// The conference chooser from the start-up picker and from the File menu.
#include <gtest/gtest.h>

#include "common/console/Clock.h"
#include "common/console/Keys.h"
#include "common/datastore/ConferenceName.h"
#include "common/datastore/NumberLine.h"
#include "platform/text/Ascii.h"
#include "session/LoadIndex.h"
#include "tests/viewer/SessionRun.h"
#include "viewer/chooser/ConferenceChooser.h"

namespace viewer_test {
namespace {

using namespace console::keys;
using viewer::Next;

// Runs the conference chooser on a small tree of files and checks three results: the Next it
// returns, the session it leaves and the screen. SetUp provides two conferences and an index of
// five marked messages, so a test can tell an emptied index from an untouched one. Each test
// scripts its keys with Start before it prepares the session and calls the chooser. Tests that
// loop over cases close the console with End before the next Start.
class ConferenceChooserTest : public SessionRunTest {
 protected:
  void SetUp() override {
    SessionRunTest::SetUp();
    tree_.Write("start/zekdat/(01)1.txt", "text\r\n");
    tree_.Write("start/zekdat/(02)1.txt", "text\r\n");
    session_.index.MessageCount = 5;
    // Six entries for five messages: the states are indexed by message number, which starts at 1,
    // so slot 0 belongs to no message.
    session_.index.MsgState.assign(6, viewer::MsgStateValue::Marked);
  }
  // The start-up screen the chooser's way in finds in ScreenSaveA.
  void StartUpScreen() {
    PatternScreen();
    session_.state.ScreenSaveA = pattern_;
  }
};

TEST_F(ConferenceChooserTest, ChosenConferenceRestartsTheScreensOnTheDataDirectory) {
  // Down moves off (01)1.txt, so getting (02)1.TXT below shows that the highlighted row was opened
  // and not simply the first.
  Start({{kDown}, {kEnter}});
  StartUpScreen();
  console::ClockSetup(0, 0, 9, 1, 73, 32, true);
  console::ClockShow(1);
  // Takes the screen while the chooser waits for its first key, so it must exist before the call.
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

// Every name the parse can give a conference opens from the chooser, also those past
// 8.3 that the picker lists under an alias: its index files are found and fit.
TEST_F(ConferenceChooserTest, EveryNameTheParseWritesOpens) {
  const struct {
    const char* number;
    int registryLine;
  } shapes[] = {{"5", 3},      {"12", 1001}, {"20001", 14}, {"12345", 1001},
                {"123456", 5}, {" 5", 7},    {"1 2", 1001}};
  for (const auto& shape : shapes) {
    // The result is dereferenced unchecked, so a shape added above must be one that yields a name.
    const std::string base =
        *datastore::ConferenceBaseName(shape.number, datastore::BbsNumber(shape.registryLine));
    SCOPED_TRACE(base);
    // With the directory emptied, this conference is the only one to pick and a single Enter opens
    // it.
    std::filesystem::remove_all(tree_.Host("start/zekdat"));
    tree_.MakeDir("start/zekdat");
    const std::string message = std::string(75, '=') + "\r\nline 2\r\nline 3\r\n";
    // Starts are byte positions counted from 1. One message is 77 + 8 + 8 = 93 bytes, so the
    // second starts at 94.
    const auto second = static_cast<std::int64_t>(message.size() + 1);
    tree_.Write("start/zekdat/" + base + ".txt", message + message);
    tree_.Write("start/zekdat/" + base + ".rec",
                datastore::NumberLine(1) + datastore::NumberLine(second));
    // Three lines in each of the two messages; the .MES file below holds the number of messages.
    tree_.Write("start/zekdat/" + base + ".NUM",
                datastore::NumberLine(3) + datastore::NumberLine(3));
    tree_.Write("start/zekdat/" + base + ".MES", datastore::NumberLine(2));
    Start({{kEnter}});
    // ConferenceChooser is entered directly here, so the wildcard and NoFileYet are set by hand.
    session_.state.CurrentFile = session_.state.DataDir + "*.txt";
    session_.state.NoFileYet = false;
    ASSERT_EQ(viewer::ConferenceChooser(session_), Next::ScreensRestart);
    EXPECT_EQ(session_.state.CurrentFile.front(), '(');
    (void)viewer::LoadIndex(session_);
    EXPECT_EQ(session_.index.MessageCount, 2);
    console::End();
  }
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
    // The "y" cases leave this file behind, which would spoil the check for its absence in the
    // cases after them.
    std::filesystem::remove(tree_.Host("start/online.dat"));
    Start(c.keys);
    StartUpScreen();
    // The second wait for a key comes after Esc, when the question is on the screen.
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
  // Esc takes the name back from here, replacing the wildcard in CurrentFile.
  s.PreviousFile = "$current.txt";
  s.CurrentFile = s.DataDir + "*.txt";
  s.NoFileYet = false;
  EXPECT_EQ(viewer::ConferenceChooser(session_), Next::WaitKey);
  EXPECT_EQ(s.CurrentFile, "$current.txt");
  EXPECT_EQ(s.FileDir, s.ProgramDir);
  // The file never changed, so its index of five messages must survive, unlike after a choice.
  EXPECT_EQ(session_.index.MessageCount, 5);
  EXPECT_EQ(console::Screen().cells, pattern_);
}

}  // namespace
}  // namespace viewer_test
