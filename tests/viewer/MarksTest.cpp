// Marks, tags and the two views: the steps between marked and found messages with their
// clamped cursors, the colours a change of state leaves on the screen, the merge loop's
// warning and the ignore-marks question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/marks/Marks.h"
#include "session/MessageColours.h"
#include "tests/support/GoldenScreen.h"
#include "tests/viewer/ViewerFixture.h"

namespace {

using namespace viewer_test;
using viewer::MsgStateValue;
using State = MsgStateValue;

// A session of as many messages as states, on message 1.
viewer::Session WithStates(const std::vector<State>& states) {
  viewer::Session s;
  s.index.MessageCount = static_cast<int>(states.size());
  s.index.MsgState.assign(1, State::Nothing);
  s.index.MsgState.insert(s.index.MsgState.end(), states.begin(), states.end());
  s.current.CurrentMsg = 1;
  return s;
}

struct StepCase {
  const char* name;
  std::vector<State> states;
  int cursor;  // MarkedCursor or SearchedCursor before the step
  int firstHit, lastHit;
  int direction;
  int shown;        // the message shown, 0 for none
  int cursorAfter;  // the cursor after the step
};

constexpr State N = State::Nothing, M = State::Marked, H = State::SearchHit,
                B = State::MarkedAndHit, T = State::TaggedForMerge;

const StepCase kMarkedSteps[] = {
    {"NextFindsTheNextMark", {N, M, N, B, N}, 1, 0, 0, +1, 2, 2},
    {"NextSkipsHitsAndTags", {M, H, T, N, B}, 1, 0, 0, +1, 5, 5},
    {"NextPastTheLastMarkClampsAndStays", {M, N, N}, 3, 0, 0, +1, 0, 3},
    {"CursorAtTheEndShowsTheLastMarkAgain", {N, N, M}, 3, 0, 0, +1, 3, 3},
    {"OneMarkedMessageShowsOnRight", {M}, 0, 0, 0, +1, 1, 1},
    {"OneMarkedMessageNeverOnLeft", {M}, 1, 0, 0, -1, 0, 0},
    {"PreviousFromTheEndStartsBelowIt", {M, N, M}, 3, 0, 0, -1, 1, 1},
    {"PreviousFromACursorOfALargerFile", {N, M, N}, 49, 0, 0, -1, 2, 2},
    {"NoMarksLeftFindsNothing", {N, N, N}, 1, 0, 0, +1, 0, 2},
};

const StepCase kFoundSteps[] = {
    {"NextFindsTheNextHit", {H, N, B, N}, 1, 1, 3, +1, 3, 3},
    {"NextIsHeldAtTheLastHit", {H, N, H, N}, 3, 1, 3, +1, 3, 3},
    {"AnUpwardScanFromBelowOneStartsAtOne", {N, H, N}, -4, 2, 2, +1, 2, 2},
    {"PreviousIsHeldAtTheFirstHit", {N, H, N, H}, 2, 2, 4, -1, 2, 2},
    {"ADownwardScanFromZeroVisitsNothing", {H, N}, 1, 0, 1, -1, 0, 0},
    {"PreviousFromBeyondTheFileStartsAtItsEnd", {N, H, H}, 50, 0, 2, -1, 3, 3},
};

class MarkedStepTest : public ::testing::TestWithParam<StepCase> {};
class FoundStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(MarkedStepTest, ShowsTheMarkedMessageOrKeepsTheClampedCursor) {
  const StepCase& c = GetParam();
  viewer::Session s = WithStates(c.states);
  s.viewer.MarkedCursor = c.cursor;
  s.viewer.MarkedExist = true;
  s.viewer.LineCursor = 7;
  EXPECT_EQ(output::StepMarked(s, c.direction), c.shown != 0);
  EXPECT_EQ(s.current.CurrentMsg, c.shown != 0 ? c.shown : 1);
  EXPECT_EQ(s.viewer.MarkedCursor, c.cursorAfter);
  EXPECT_EQ(s.viewer.LineCursor, c.shown != 0 ? 0 : 7);
}

TEST_P(FoundStepTest, ShowsTheFoundMessageOrKeepsTheClampedCursor) {
  const StepCase& c = GetParam();
  viewer::Session s = WithStates(c.states);
  s.viewer.SearchedCursor = c.cursor;
  s.viewer.FirstHit = c.firstHit;
  s.viewer.LastHit = c.lastHit;
  EXPECT_EQ(output::StepFound(s, c.direction), c.shown != 0);
  EXPECT_EQ(s.current.CurrentMsg, c.shown != 0 ? c.shown : 1);
  EXPECT_EQ(s.viewer.SearchedCursor, c.cursorAfter);
}

const auto kStepName = [](const ::testing::TestParamInfo<StepCase>& p) {
  return std::string(p.param.name);
};
INSTANTIATE_TEST_SUITE_P(Steps, MarkedStepTest, ::testing::ValuesIn(kMarkedSteps), kStepName);
INSTANTIATE_TEST_SUITE_P(Steps, FoundStepTest, ::testing::ValuesIn(kFoundSteps), kStepName);

// Un-marking every message leaves MarkedExist set: the arrows then find nothing.
TEST(MarkedExist, StaysSetWhenTheLastMarkGoes) {
  viewer::Session s = WithStates({N, N});
  s.viewer.MarkedExist = true;
  s.viewer.MarkedView = true;
  EXPECT_FALSE(output::StepMarked(s, +1));
  EXPECT_TRUE(s.viewer.MarkedExist);
  EXPECT_TRUE(s.viewer.MarkedView);
}

class MarkColoursTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    Load(MessageFile({5, 5}));
    Run({});
  }
  static std::uint8_t On(int fg, int bg) { return console::MakeAttr(fg, bg); }
  std::uint8_t TextAttr() const { return AttrAt(3, 1); }
};

// X twice on a message tags it (light red) and untags it (light grey); a mark replaced by
// the tag turns light red too, and a message tagged is plain after untagging, not marked.
TEST_F(MarkColoursTest, TagAndMarkColourTheTextAtOnce) {
  EXPECT_EQ(TextAttr(), On(7, 1));
  (void)viewer::DispatchKey(session_, "M");
  EXPECT_EQ(TextAttr(), On(0, 1));
  (void)viewer::DispatchKey(session_, "X");
  EXPECT_EQ(TextAttr(), On(12, 1));
  EXPECT_TRUE(session_.viewer.MergeMode);
  viewer::DimMessageText(session_);
  EXPECT_EQ(TextAttr(), On(7, 1));
  EXPECT_EQ(session_.index.MsgState[1], State::Nothing);
  (void)viewer::DispatchKey(session_, "M");
  viewer::DimMessageText(session_);
  EXPECT_EQ(TextAttr(), On(0, 1));
  (void)viewer::DispatchKey(session_, "M");
  viewer::DimMessageText(session_);
  EXPECT_EQ(TextAttr(), On(8, 0));
  EXPECT_EQ(AttrAt(1, 5), On(0, 2));
}

class MergeLoopTest : public ViewerTest {};

// In merge mode a key the loop does not take is used up by the warning: Space pages no
// more, and the message stays.
TEST_F(MergeLoopTest, KeysItDoesNotTakeDoNothingElse) {
  Load(MessageFile({30, 5, 5}));
  Run({Char('X'), Char(' '), Char('Q'), kAltS});
  EXPECT_EQ(stopped_, viewer::Next::MergeLoop);
  EXPECT_EQ(session_.viewer.LineCursor, 23);
  EXPECT_EQ(session_.current.CurrentMsg, 1);
  EXPECT_TRUE(session_.viewer.MergeMode);
  EXPECT_FALSE(session_.viewer.SearchedView);
}

// The moving keys move as in the viewer's own loop, the views aside; untagging the last
// tag ends merge mode, and the next key is the viewer's again.
TEST_F(MergeLoopTest, MovingKeysMoveAndTheLastUntagEndsIt) {
  Load(MessageFile({30, 5, 5}));
  session_.index.MsgState[3] = State::Marked;
  session_.viewer.MarkedView = true;
  session_.viewer.MarkedExist = true;
  Run({Char('X'), kRight, kLeft, Char('X'), Char(' ')});
  EXPECT_FALSE(session_.viewer.MergeMode);
  EXPECT_EQ(session_.current.CurrentMsg, 1);
  EXPECT_EQ(session_.viewer.LineCursor, 30);
  EXPECT_EQ(session_.index.MsgState[1], State::Nothing);
}

// Goto dims the message, which takes its tag off: the last tag gone, merge mode ends,
// and the keys after it (Space pages) are the viewer's again.
TEST_F(MergeLoopTest, GotoThatTakesTheLastTagOffEndsIt) {
  Load(MessageFile({30, 5, 5}));
  Run({Char('X'), Char('G'), kEsc, Char(' ')});
  EXPECT_EQ(session_.index.MsgState[1], State::Nothing);
  EXPECT_FALSE(session_.viewer.MergeMode);
  EXPECT_EQ(stopped_, viewer::Next::WaitKey);
  EXPECT_EQ(session_.viewer.LineCursor, 30);
}

// ESC in merge mode asks the end question too: "Y" ends the session, anything else
// comes back to the merge loop by way of its warning.
TEST_F(MergeLoopTest, EscAsksTheEndQuestion) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    Load(MessageFile({30, 5}));
    StartHeadless({Char('X'), kEsc, Char(yes ? 'Y' : 'N'), kEnter});
    viewer::BuildViewerScreen(session_);
    ASSERT_EQ(Continue(1, viewer::Next::ReopenFirst), viewer::Next::MergeLoop);
    console::ClockShow(0);
    ScreenWatch watch;
    EXPECT_EQ(viewer::Dispatch(session_, viewer::Next::MergeLoop),
              yes ? viewer::Next::End : viewer::Next::MergeLoop);
    EXPECT_TRUE(watch.ScreenSaw("Are you sure Ann?"));
    EXPECT_EQ(watch.ScreenSaw("You must un-tag or print these messages."), !yes);
    EXPECT_FALSE(session_.viewer.ForcedExit);
    EXPECT_TRUE(session_.viewer.MergeMode);
  }
}

// The warning covers rows 19-24 while it is held, then the screen comes back.
TEST_F(MergeLoopTest, WarningScreen) {
  Load(MessageFile({30}));
  Run({});
  console::ClockShow(0);
  const term::ScreenModel before = console::Screen();
  {
    ScreenWatch watch("Ann,");
    output::MergeWarning(session_);
    EXPECT_TRUE(zek_test::MatchesGoldenScreen(watch.Wanted(), {18, 1, 25, 80}));
  }
  EXPECT_EQ(console::Screen().cells, before.cells);
  EXPECT_EQ(console::CurrentForeground(), 12);
}

struct AnswerCase {
  Keys keys;
  bool goOn;
};

class IgnoreMarksTest : public ViewerTest, public ::testing::WithParamInterface<AnswerCase> {};

// Only an answer other than "N" goes on; the screen under the question comes back.
TEST_P(IgnoreMarksTest, AnswerDecides) {
  StartHeadless(GetParam().keys);
  session_.state.UserName = "Ann";
  const term::ScreenModel before = console::Screen();
  EXPECT_EQ(output::AskIgnoreMarks(session_), GetParam().goOn);
  EXPECT_EQ(console::Screen().cells, before.cells);
}

INSTANTIATE_TEST_SUITE_P(Answers, IgnoreMarksTest,
                         ::testing::Values(AnswerCase{{Char('y'), kEnter}, true},
                                           AnswerCase{{Char('Q'), kEnter}, true},
                                           AnswerCase{{Char('n'), kEnter}, false},
                                           AnswerCase{{kEnter}, false}, AnswerCase{{kEsc}, false}));

}  // namespace

namespace {

using namespace viewer_test;

class ViewStatusTest : public ViewerTest {
 protected:
  static std::string Status() { return RawRow(25).substr(59, 16); }
  static std::uint8_t StatusAttr() { return AttrAt(25, 60); }
};

// The two views' status texts at row 25, column 60, and their blanking; a message
// shown afterwards keeps them.
TEST_F(ViewStatusTest, ViewsShowAndBlankTheirStatus) {
  Load(MessageFile({5, 5, 5}));
  session_.index.MsgState[2] = viewer::MsgStateValue::Marked;
  Run({kAltM});
  EXPECT_EQ(Status(), "Viewing Marked  ");
  EXPECT_EQ(StatusAttr(), console::MakeAttr(5 + 16, 0));
  EXPECT_EQ(viewer::DispatchKey(session_, console::KeyText(kRight)), viewer::Next::ShowMessage);
  EXPECT_EQ(Continue(0, viewer::Next::ShowMessage), viewer::Next::WaitKey);
  EXPECT_EQ(session_.current.CurrentMsg, 2);
  EXPECT_EQ(Status(), "Viewing Marked  ");
  (void)viewer::DispatchKey(session_, console::KeyText(kAltM));
  EXPECT_EQ(StatusAttr(), console::MakeAttr(0, 0));
  session_.viewer.LastSearchWord = "LINE";
  (void)viewer::DispatchKey(session_, console::KeyText(kAltS));
  EXPECT_EQ(Status(), "Viewing Searched");
  EXPECT_EQ(StatusAttr(), console::MakeAttr(6 + 16, 0));
  EXPECT_EQ(console::CurrentForeground(), 7);
}

}  // namespace
