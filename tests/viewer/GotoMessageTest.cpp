// Goto: the answer's length and meaning, and the dialog over the dimmed text.
#include <gtest/gtest.h>

#include "common/console/Keys.h"
#include "common/console/LineInput.h"
#include "session/MessageColours.h"
#include "tests/support/GoldenScreen.h"
#include "tests/viewer/SessionRun.h"
#include "viewer/commands/GotoMessage.h"

namespace viewer_test {
namespace {

using namespace console::keys;

// Checks Goto in two layers: the rules that size and read the answer, called directly, and the
// dialog that applies them to a session. The dialog tests share a session of 150 messages standing
// on message 20. GotoMessage takes the message where the last jump started and a function that
// dims the text behind the dialog. MarkDimmed fills that place in most tests, counting its calls
// and leaving a mark on the screen.
TEST(GotoRules, AnswerHasAsManyCharactersAsTheCountHasDigits) {
  const std::pair<int, int> cases[] = {{1, 1},    {9, 1},     {10, 2},   {99, 2},
                                       {100, 3},  {150, 3},   {999, 3},  {1000, 4},
                                       {9999, 4}, {10000, 5}, {32767, 5}};
  for (auto [count, length] : cases) EXPECT_EQ(viewer::GotoAnswerLength(count), length) << count;
}

// Targets are held between 1 and 150, so "999" gives 150 and "-5" gives 1. Halves go to the even
// neighbour: "2.5" gives 2 but "3.5" gives 4. Blanks are skipped and reading stops at a misplaced
// sign, so " 1 2" and "12-3" both give 12. A lone sign means the saved message, or 1 when none is
// saved.
TEST(GotoRules, AnswerLeadsIntoTheFile) {
  struct Case {
    const char* answer;
    int savedMsg;
    int target;
  } cases[] = {
      {"7", 0, 7},   {"999", 0, 150}, {"150", 0, 150}, {"0", 0, 1},     {"-5", 9, 1},
      {"#", 9, 1},   {"", 9, 1},      {"-", 42, 42},   {"+", 42, 42},   {"-", 0, 1},
      {"2.5", 0, 2}, {"3.5", 0, 4},   {"2.6", 0, 3},   {" 1 2", 0, 12}, {"12-3", 0, 12},
      {"+7", 0, 7},  {"--7", 0, 1},   {".9", 0, 1},    {"1.49", 9, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(viewer::GotoTarget(c.answer, 150, c.savedMsg), c.target) << '"' << c.answer << '"';
}

int dims = 0;
// Stands in for the viewer's dimming: marks a cell the restore must take back.
void MarkDimmed(viewer::Session&) {
  ++dims;
  console::WriteText("d", 5, 5, 0x08);
}

class GotoMessageTest : public SessionRunTest {
 protected:
  void SetUp() override {
    SessionRunTest::SetUp();
    session_.index.MessageCount = 150;
    session_.index.MsgState.assign(151, viewer::MsgStateValue::Nothing);
    session_.current.CurrentMsg = 20;
    // The counter is global and would otherwise carry over from an earlier test.
    dims = 0;
  }
};

TEST_F(GotoMessageTest, TypedNumberIsCutToTheAnswerLength) {
  // A count of 150 allows three characters, so the fourth 9 is dropped and 999 is then held at
  // 150.
  Start({{Char('9')}, {Char('9')}, {Char('9')}, {Char('9')}, {kEnter}});
  PatternScreen();
  PollSnapshot shown;
  EXPECT_TRUE(viewer::GotoMessage(session_, 0, &MarkDimmed));
  EXPECT_EQ(console::InputBuffer, "999");
  EXPECT_EQ(session_.current.CurrentMsg, 150);
  EXPECT_EQ(dims, 1);
  // Equality also proves that the "d" written by MarkDimmed was taken back.
  EXPECT_EQ(console::Screen().cells, pattern_);
  EXPECT_TRUE(zek_test::MatchesGoldenScreen(shown.Screen(), {19, 13, 21, 67}));
}

TEST_F(GotoMessageTest, NothingTypedLeavesTheMessageAlone) {
  // A digit typed and erased again must count as nothing typed.
  for (const std::vector<TimedKey>& keys :
       {std::vector<TimedKey>{{kEsc}}, {{Char('5')}, {kBackspace}, {kEsc}}}) {
    Start(keys);
    PatternScreen();
    EXPECT_FALSE(viewer::GotoMessage(session_, 3, &MarkDimmed));
    EXPECT_EQ(session_.current.CurrentMsg, 20);
    EXPECT_EQ(console::Screen().cells, pattern_);
    EXPECT_EQ(console::CurrentForeground(), 7);
    EXPECT_EQ(console::CurrentBackground(), 1);
    console::End();
  }
}

// From the merge loop the dimming takes the tag off the current message; Esc must not
// bring its light red text back over a message that is no longer tagged.
TEST_F(GotoMessageTest, NothingTypedOnATaggedMessageShowsTheTagGone) {
  using viewer::MsgStateValue;
  session_.index.MsgState[20] = MsgStateValue::TaggedForMerge;
  Start({{kEsc}});
  console::WriteText("tagged part", 3, 1, 0x1C);
  // The viewer's own dimming is passed here because MarkDimmed does not touch the tag.
  EXPECT_FALSE(viewer::GotoMessage(session_, 0, &viewer::DimMessageText));
  EXPECT_EQ(session_.index.MsgState[20], MsgStateValue::Nothing);
  EXPECT_EQ(console::CellAt(3, 1), (console::Cell{'t', 0x17}));
}

TEST_F(GotoMessageTest, MinusGoesBackToWhereTheLastJumpStarted) {
  Start({{Char('-')}, {kEnter}});
  // 37 differs from the current message 20, so the result can only come from the saved one.
  EXPECT_TRUE(viewer::GotoMessage(session_, 37, &MarkDimmed));
  EXPECT_EQ(session_.current.CurrentMsg, 37);
}

}  // namespace
}  // namespace viewer_test
