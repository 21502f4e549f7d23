// The viewer's key table: its rows in the order they are tested, and what a key does
// to the session from a given state (the state before, the key, the place the viewer
// goes on to and the state after).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <set>
#include <string>

#include "common/console/Clock.h"
#include "output/merge/MergeKeys.h"
#include "tests/viewer/ViewerFixture.h"
#include "viewer/KeyTable.h"

namespace {

using namespace viewer_test;
using viewer::MsgStateValue;
using viewer::Next;
using viewer::Session;
using State = MsgStateValue;

// Sends single keys to the viewer's dispatcher from prepared states and checks where it goes on
// and what it leaves behind. For each row of kRowCases, KeyRowTest loads the same five messages,
// brings the viewer to its wait for a key, runs before, dispatches the key, compares the returned
// Next and runs after. Both functions are plain pointers, so their lambdas capture nothing and
// work through the Session. Two further tests cover the upper-casing of typed letters and the keys
// the merge loop shares with the viewer.
struct RowCase {
  const char* name;
  void (*before)(Session&);
  KeyPair key;
  Next next;
  void (*after)(const Session&);
  Keys answer{};  // what the user types into the row's dialog; Esc once they run out
};

// Puts the viewer at the top of msg and draws its first page. CurrentMsg is set first because
// ReadMessage gets only the session. The page leaves LineCursor at the number of lines drawn: 5
// for a short message, 23 for the 50 lines of message 2. The place to go on to is dropped, as the
// case supplies its own key next.
void AtMessage(Session& s, int msg) {
  s.current.CurrentMsg = msg;
  viewer::ReadMessage(s);
  s.viewer.LineCursor = 0;
  s.viewer.PageRow = 0;
  (void)viewer::ContinuePage(s);
}

// A file of five messages, message 2 of 50 lines; the viewer on message 1 (5 lines).
const RowCase kRowCases[] = {
    {"XTagsAndEntersMergeMode", [](Session&) {}, Char('X'), Next::WaitKey,
     [](const Session& s) {
       EXPECT_EQ(s.index.MsgState[1], State::TaggedForMerge);
       EXPECT_TRUE(s.viewer.MergeMode);
     }},
    {"XReplacesAMark", [](Session& s) { s.index.MsgState[1] = State::Marked; }, Char('X'),
     Next::WaitKey,
     [](const Session& s) { EXPECT_EQ(s.index.MsgState[1], State::TaggedForMerge); }},
    {"XOnATaggedMessageUntags", [](Session& s) { s.index.MsgState[1] = State::TaggedForMerge; },
     Char('X'), Next::WaitKey,
     [](const Session& s) { EXPECT_EQ(s.index.MsgState[1], State::Nothing); }},
    {"AltSWithAWordViewsSearched",
     [](Session& s) {
       // Alt+S copies this word into SearchWord. MarkedView is on beforehand to show that starting
       // one view ends the other.
       s.viewer.LastSearchWord = "PORT";
       s.viewer.MarkedView = true;
     },
     kAltS, Next::WaitKey,
     [](const Session& s) {
       EXPECT_TRUE(s.viewer.SearchedView);
       EXPECT_EQ(s.viewer.SearchWord, "PORT");
       EXPECT_FALSE(s.viewer.MarkedView);
     }},
    {"AltSWithoutAWordTurnsViewingMarkedOff", [](Session& s) { s.viewer.MarkedView = true; }, kAltS,
     Next::WaitKey,
     [](const Session& s) {
       // With no word to look for, the searched view stays off, yet the marked view is still
       // ended.
       EXPECT_FALSE(s.viewer.SearchedView);
       EXPECT_FALSE(s.viewer.MarkedView);
     }},
    {"AltSAgainEndsViewingSearched",
     [](Session& s) {
       s.viewer.SearchedView = true;
       s.viewer.SearchWord = "PORT";
       s.viewer.LastSearchWord = "PORT";
     },
     kAltS, Next::WaitKey,
     [](const Session& s) {
       EXPECT_FALSE(s.viewer.SearchedView);
       EXPECT_EQ(s.viewer.SearchWord, "");
     }},
    {"AltMWithoutMarksClearsMarkedExist", [](Session& s) { s.viewer.MarkedExist = true; }, kAltM,
     Next::WaitKey,
     [](const Session& s) {
       // The flag was set although no message carries a mark, so Alt+M must go by the message
       // states and correct it.
       EXPECT_FALSE(s.viewer.MarkedExist);
       EXPECT_FALSE(s.viewer.MarkedView);
     }},
    {"AltMWithAMarkViewsMarked",
     [](Session& s) {
       // MarkedExist is not set here, so finding it true afterwards shows that the key looked for
       // the mark itself.
       s.index.MsgState[4] = State::Marked;
       s.viewer.SearchedView = true;
     },
     kAltM, Next::WaitKey,
     [](const Session& s) {
       EXPECT_TRUE(s.viewer.MarkedView);
       EXPECT_TRUE(s.viewer.MarkedExist);
       EXPECT_FALSE(s.viewer.SearchedView);
     }},
    {"AltMAgainEndsViewingMarked",
     [](Session& s) {
       // Both flags stand as a first successful Alt+M leaves them.
       s.viewer.MarkedView = true;
       s.viewer.MarkedExist = true;
     },
     kAltM, Next::WaitKey, [](const Session& s) { EXPECT_FALSE(s.viewer.MarkedView); }},
    {"RightViewingMarkedStepsToTheNextMark",
     [](Session& s) {
       // A message that is marked and also a hit counts as marked. From cursor 1 the step passes
       // over messages 2 and 3 and lands on 4.
       s.index.MsgState[4] = State::MarkedAndHit;
       s.viewer.MarkedView = true;
       s.viewer.MarkedExist = true;
       s.viewer.MarkedCursor = 1;
     },
     kRight, Next::ShowMessage,
     [](const Session& s) {
       EXPECT_EQ(s.current.CurrentMsg, 4);
       EXPECT_EQ(s.viewer.MarkedCursor, 4);
       EXPECT_EQ(s.viewer.LineCursor, 0);
     }},
    {"LeftViewingSearchedIsHeldAtTheFirstHit",
     [](Session& s) {
       // The first and last hit are the same, so Left has nowhere to go. The viewer stands on
       // message 1 but shows 3, because in this view the message follows SearchedCursor.
       s.index.MsgState[3] = State::SearchHit;
       s.viewer.SearchedView = true;
       s.viewer.FirstHit = 3;
       s.viewer.LastHit = 3;
       s.viewer.SearchedCursor = 3;
     },
     kLeft, Next::ShowMessage,
     [](const Session& s) {
       EXPECT_EQ(s.current.CurrentMsg, 3);
       EXPECT_EQ(s.viewer.SearchedCursor, 3);
     }},
    {"RightStepsOnWithTheSearchedCursor", [](Session&) {}, kRight, Next::ShowMessage,
     [](const Session& s) {
       EXPECT_EQ(s.current.CurrentMsg, 2);
       // The cursor ends at 1 while the message is 2, so the two must not be taken for the same
       // number.
       EXPECT_EQ(s.viewer.SearchedCursor, 1);
     }},
    {"LeftOnTheFirstMessageStays", [](Session&) {}, kLeft, Next::WaitKey,
     [](const Session& s) { EXPECT_EQ(s.current.CurrentMsg, 1); }},
    {"PlusOnTheLastMessageStays", [](Session& s) { AtMessage(s, 5); }, Char('+'), Next::WaitKey,
     [](const Session& s) { EXPECT_EQ(s.current.CurrentMsg, 5); }},
    {"MinusStepsBack", [](Session& s) { AtMessage(s, 3); }, Char('-'), Next::ShowMessage,
     [](const Session& s) { EXPECT_EQ(s.current.CurrentMsg, 2); }},
    {"EnterOnTheLastMessageStays", [](Session& s) { AtMessage(s, 5); }, kEnter, Next::WaitKey,
     [](const Session& s) { EXPECT_EQ(s.current.CurrentMsg, 5); }},
    {"EnterStepsOn", [](Session&) {}, kEnter, Next::ShowMessage,
     [](const Session& s) { EXPECT_EQ(s.current.CurrentMsg, 2); }},
    {"MMarks", [](Session&) {}, Char('M'), Next::WaitKey,
     [](const Session& s) {
       // The mark and the flag change together. In the cases below, M only switches the mark part
       // of a state: a hit becomes a marked hit and back, and a merge tag is left as it is.
       EXPECT_EQ(s.index.MsgState[1], State::Marked);
       EXPECT_TRUE(s.viewer.MarkedExist);
     }},
    {"MOnAHitMarksIt", [](Session& s) { s.index.MsgState[1] = State::SearchHit; }, Char('M'),
     Next::WaitKey, [](const Session& s) { EXPECT_EQ(s.index.MsgState[1], State::MarkedAndHit); }},
    {"MOnAMarkedHitLeavesTheHit", [](Session& s) { s.index.MsgState[1] = State::MarkedAndHit; },
     Char('M'), Next::WaitKey,
     [](const Session& s) { EXPECT_EQ(s.index.MsgState[1], State::SearchHit); }},
    {"MLeavesATagAlone", [](Session& s) { s.index.MsgState[1] = State::TaggedForMerge; }, Char('M'),
     Next::WaitKey,
     [](const Session& s) { EXPECT_EQ(s.index.MsgState[1], State::TaggedForMerge); }},
    {"InsertRemembersWhereItStarted", [](Session& s) { AtMessage(s, 3); }, kInsert,
     Next::ReopenFirst,
     [](const Session& s) {
       // Goto's "-" answer returns to this message.
       EXPECT_EQ(s.viewer.SavedMsg, 3);
       // The file is closed here because the viewer goes on to reopen it.
       EXPECT_FALSE(s.current.MsgFile.IsOpen());
     }},
    {"DeleteGoesToTheLast",
     [](Session& s) {
       AtMessage(s, 2);
       // Differs from the last message, 5, to show that Delete sends the message and the searched
       // cursor each to its own end.
       s.viewer.LastHit = 4;
     },
     kDelete, Next::ReopenKeep,
     [](const Session& s) {
       EXPECT_EQ(s.viewer.SavedMsg, 2);
       EXPECT_EQ(s.current.CurrentMsg, 5);
       EXPECT_EQ(s.viewer.SearchedCursor, 4);
     }},
    {"SpaceAtTheEndOfAShortMessageWaits", [](Session&) {}, Char(' '), Next::WaitKey,
     [](const Session& s) { EXPECT_EQ(s.viewer.LineCursor, 5); }},
    {"SpaceInALongMessagePages", [](Session& s) { AtMessage(s, 2); }, Char(' '), Next::ContinuePage,
     [](const Session& s) {
       // The first page ended at 23. Going back one line to 22 repeats the last line of that page
       // at the top of the next.
       EXPECT_EQ(s.viewer.LineCursor, 22);
       EXPECT_EQ(s.viewer.PageRow, 0);
     }},
    {"PgUpOnTheFirstPageRedrawsTheTitle", [](Session& s) { AtMessage(s, 2); }, kPgUp,
     Next::TitleAndWaitKey, [](const Session& s) { EXPECT_EQ(s.viewer.LineCursor, 23); }},
    {"HomeOnTheFirstPageRedrawsTheTitle", [](Session&) {}, kHome, Next::TitleAndWaitKey,
     [](const Session& s) { EXPECT_EQ(s.viewer.LineCursor, 5); }},
    {"AKeyNotInTheTableWaits", [](Session&) {}, Char('Q'), Next::WaitKey,
     [](const Session& s) {
       EXPECT_EQ(s.current.CurrentMsg, 1);
       EXPECT_EQ(s.viewer.LineCursor, 5);
     }},
    {"ARowStillToComeWaits", [](Session&) {}, Char('P'), Next::WaitKey,
     [](const Session& s) { EXPECT_EQ(s.viewer.WriteMode, viewer::WriteTarget::Printer); }},
    {"GShowsTheMessageTypedFromItsFirstLine",
     [](Session& s) { AtMessage(s, 2); },
     Char('G'),
     Next::ShowMessage,
     [](const Session& s) {
       // The jump only sets the position; LineCursor 0 makes the message start at its first line
       // when it is shown.
       EXPECT_EQ(s.current.CurrentMsg, 4);
       EXPECT_EQ(s.viewer.LineCursor, 0);
       EXPECT_EQ(s.viewer.PageRow, 0);
     },
     {Char('4'), kEnter}},
    {"GMinusGoesBackToWhereTheLastJumpStarted",
     [](Session& s) { s.viewer.SavedMsg = 3; },
     Char('G'),
     Next::ShowMessage,
     [](const Session& s) { EXPECT_EQ(s.current.CurrentMsg, 3); },
     {Char('-'), kEnter}},
    {"GLeftEmptyStaysOnThePage", [](Session& s) { AtMessage(s, 2); }, Char('G'), Next::WaitKey,
     [](const Session& s) {
       EXPECT_EQ(s.current.CurrentMsg, 2);
       // Still the 23 lines of the first page: the abandoned dialog neither pages nor rereads.
       EXPECT_EQ(s.viewer.LineCursor, 23);
     }},
    {"HShowsHelpAndComesBack",
     [](Session&) {},
     Char('H'),
     Next::WaitKey,
     [](const Session& s) {
       EXPECT_EQ(s.viewer.LineCursor, 5);
       // Row 2 holds the first line of the message again, so the help screen is gone.
       EXPECT_EQ(RowStart(2, 12), "============");
     },
     {Char(' ')}},
    {"DRunsTheShellAndComesBackWithTheClock",
     [](Session& s) {
       // /bin/true exits at once, so the test needs no input for a shell.
       setenv("SHELL", "/bin/true", 1);
       // The flag is off while the clock runs, so finding it on afterwards is the work of the D
       // row.
       s.viewer.ClockOn = false;
       console::ClockShow(1);
     },
     Char('D'), Next::WaitKey,
     [](const Session& s) {
       EXPECT_TRUE(s.viewer.ClockOn);
       EXPECT_TRUE(console::ClockRunning());
       EXPECT_EQ(s.viewer.LineCursor, 5);
       EXPECT_EQ(RowStart(2, 10), "==========");
     }},
    {"OComesBackToThePage", [](Session& s) { AtMessage(s, 2); }, Char('O'), Next::WaitKey,
     [](const Session& s) {
       EXPECT_EQ(s.viewer.LineCursor, 23);
       EXPECT_EQ(RowStart(20, 10), "m2 line 19");
     }},
    {"EscAnsweredNoStaysWhereItWas",
     [](Session& s) { AtMessage(s, 2); },
     kEsc,
     Next::WaitKey,
     [](const Session& s) {
       EXPECT_FALSE(s.viewer.ForcedExit);
       EXPECT_EQ(s.current.CurrentMsg, 2);
       // Answering no must leave the page position alone as well as the message.
       EXPECT_EQ(s.viewer.LineCursor, 23);
       EXPECT_EQ(RowStart(20, 10), "m2 line 19");
     },
     {Char('N'), kEnter}},
    {"EscAnsweredYesEndsTheSession",
     [](Session&) {},
     kEsc,
     Next::End,
     [](const Session& s) {
       EXPECT_FALSE(s.viewer.ForcedExit);
       // The yes leaves this file in the program directory; ProgramDir already ends in its
       // separator.
       EXPECT_EQ(dosfs::ReadWholeFile(s.state.ProgramDir + "online.dat"), "NO\r\n");
     },
     {Char('Y'), kEnter}},
};

// The user's shell is the D row's to choose; every case gives it back.
class KeyRowTest : public ViewerTest, public ::testing::WithParamInterface<RowCase> {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    const char* shell = std::getenv("SHELL");
    // Copied into a string because the pointer from getenv need not stay valid once the D row
    // calls setenv. A null pointer cannot initialise a std::string, hence the empty one.
    savedShell_ = shell != nullptr ? shell : "";
  }
  void TearDown() override {
    setenv("SHELL", savedShell_.c_str(), 1);
    // The D row leaves the clock running, and it must not tick on into the next case.
    console::ClockShow(0);
  }
  std::string savedShell_;
};

TEST_P(KeyRowTest, KeyFromStateGoesOnAndLeavesState) {
  const RowCase& c = GetParam();
  // The numbers are lines per message. Only message 2 is longer than a page, so the paging cases
  // move to it first.
  Load(MessageFile({5, 50, 5, 5, 5}));
  StartHeadless(c.answer);
  viewer::BuildViewerScreen(session_);
  // The rows count on a first page already drawn and a viewer waiting for a key, so the case stops
  // here if that fails.
  ASSERT_EQ(Continue(0, Next::ReopenFirst), Next::WaitKey);
  c.before(session_);
  // The key does not pass through ViewerKeyText, which is why the letters in the table are written
  // as capitals.
  EXPECT_EQ(viewer::DispatchKey(session_, console::KeyText(c.key)), c.next);
  c.after(session_);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, KeyRowTest, ::testing::ValuesIn(kRowCases),
                         [](const ::testing::TestParamInfo<RowCase>& p) {
                           return std::string(p.param.name);
                         });

// A typed letter is upper-cased before the table sees it; an extended key's scan code is
// not, even where it is a small letter's code.
TEST(ViewerKeyText, UpperCasesTypedLettersOnly) {
  EXPECT_EQ(viewer::ViewerKeyText(Char('m')), "M");
  // The braces keep the leading zero character; a string built from a plain literal would end
  // before it.
  EXPECT_EQ(viewer::ViewerKeyText({0, 'h'}), std::string({'\0', 'h'}));
  EXPECT_EQ(viewer::ViewerKeyText(Char('-')), "-");
}

// The merge loop takes the moving keys of the viewer but Space; every other key of the
// viewer's table but the tag keys, merge printing and ESC gets the warning.
TEST(MergeKeyTable, TakesTheMovingKeysButSpace) {
  // A set ignores the order of the rows and folds repeated names, so only which keys are taken is
  // compared.
  std::set<std::string> taken;
  for (const output::MergeRow& row : output::MergeKeyTable())
    taken.insert(std::string(row.keyName));
  const std::set<std::string> expected = {"X",    "Alt+X", "Left", "Right", "G",   "Enter",
                                          "PgDn", "-",     "+",    "Ins",   "Del", "Up",
                                          "Down", "PgUp",  "Home", "End",   "Esc"};
  EXPECT_EQ(taken, expected);
  for (const output::MergeRow& row : output::MergeKeyTable()) {
    // Only the moving keys have to exist in both tables; other rows may belong to the merge loop
    // alone.
    if (!row.navigation) continue;
    bool inViewerTable = false;
    for (const viewer::KeyRow& viewerRow : viewer::ViewerKeyTable())
      inViewerTable |= viewerRow.key == row.key;
    EXPECT_TRUE(inViewerTable) << row.keyName;
  }
}

}  // namespace
