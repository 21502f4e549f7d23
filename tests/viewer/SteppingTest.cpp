// The stepping notices: which text the standard dialog shows for each stepping key
// and place in the file, whether it stays for the next message or the screen comes back.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GoldenScreen.h"
#include "tests/viewer/ViewerFixture.h"
#include "viewer/Stepping.h"

namespace {

using namespace viewer_test;
using viewer::Next;

struct NoticeCase {
  const char* name;
  int from;  // the message shown when the key comes
  KeyPair key;
  Next (*step)(viewer::Session&, std::string_view key);
  const char* text;  // as row 20 shows it from column 15
  bool restored;     // the screen under the notice comes back
  Next next;
  int msgAfter;
};

const NoticeCase kNotices[] = {
    {"LeftOnTheFirst", 1, kLeft, viewer::StepPrevious, "First message in this file Ann.", true,
     Next::WaitKey, 1},
    {"MinusOnTheSecond", 2, Char('-'), viewer::StepPrevious, "First message in this file Ann.",
     true, Next::ShowMessage, 1},
    {"RightOnTheLast", 4, kRight, viewer::StepNext, "Last Message in this file Ann.", true,
     Next::WaitKey, 4},
    {"PlusOntoTheLast", 3, Char('+'), viewer::StepNext, "Last Message in this file Ann.", true,
     Next::ShowMessage, 4},
    {"RightInTheMiddle", 2, kRight, viewer::StepNext, "Moving to next message in file Ann.", false,
     Next::ShowMessage, 3},
    {"LeftInTheMiddle", 3, kLeft, viewer::StepPrevious, "Moving back 1 message in file Ann.", false,
     Next::ShowMessage, 2},
    {"MinusInTheMiddle", 3, Char('-'), viewer::StepPrevious, "Moving back 1 message in file Ann.",
     false, Next::ShowMessage, 2},
    {"Insert", 3, kInsert, viewer::StepFirst, "Going to First message Ann.", false,
     Next::ReopenFirst, 3},
    {"Delete", 2, kDelete, viewer::StepLast, "Going to Last message Ann.", false, Next::ReopenKeep,
     4},
};

class SteppingTest : public ViewerTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(SteppingTest, NoticeShowsAndStaysOrGoes) {
  const NoticeCase& c = GetParam();
  Load(MessageFile({5, 5, 5, 5}));
  session_.current.CurrentMsg = c.from;
  Run({}, Next::ReopenKeep);
  console::ClockShow(0);
  const term::ScreenModel before = console::Screen();
  ScreenWatch watch(c.text);
  EXPECT_EQ(c.step(session_, console::KeyText(c.key)), c.next);
  EXPECT_EQ(session_.current.CurrentMsg, c.msgAfter);
  const std::string shown = std::string(c.text) + std::string(52 - std::string(c.text).size(), ' ');
  if (c.restored) {
    EXPECT_TRUE(watch.Saw(shown)) << c.text;
    EXPECT_EQ(console::Screen().cells, before.cells);
  } else {
    EXPECT_EQ(RawRow(20).substr(14, 52), shown);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, SteppingTest, ::testing::ValuesIn(kNotices),
                         [](const ::testing::TestParamInfo<NoticeCase>& p) {
                           return std::string(p.param.name);
                         });

class NoticeScreenTest : public ViewerTest {};

// The notice of the last message over the page, in blinking black on cyan.
TEST_F(NoticeScreenTest, LastMessage) {
  Load(MessageFile({5, 5}));
  session_.current.CurrentMsg = 2;
  Run({}, Next::ReopenKeep);
  console::ClockShow(0);
  ScreenWatch watch("Last Message");
  EXPECT_EQ(viewer::StepNext(session_, console::KeyText(kRight)), Next::WaitKey);
  EXPECT_TRUE(zek_test::MatchesGoldenScreen(watch.Wanted(), {18, 1, 22, 80}));
}

}  // namespace
