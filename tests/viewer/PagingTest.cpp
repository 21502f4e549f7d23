// Paging through one message on the viewer screen: which lines each key leaves on the
// page for messages of 23, 24 and 50 lines, and how a line is fitted into its row.
#include <gtest/gtest.h>

#include <string>

#include "output/progress/ProgressFigure.h"
#include "tests/viewer/ViewerFixture.h"
#include "viewer/Paging.h"

namespace {

using namespace viewer_test;

struct PagingCase {
  const char* name;
  int lines;
  Keys keys;
  int first;  // the line at row 2
  int last;   // the line at the page's last filled row
};

// The text of line n of message 1 as the page shows it.
std::string LineText(int n) {
  return n == 1 ? kSep.substr(0, 75) : "m1 line " + std::to_string(n);
}

class PagingTest : public ViewerTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PagingTest, KeysLeaveTheseLinesOnThePage) {
  const PagingCase& c = GetParam();
  Load(MessageFile({c.lines, 3}));
  Run(c.keys);
  const int lastRow = 2 + (c.last - c.first);
  EXPECT_EQ(RowStart(2, LineText(c.first).size()), LineText(c.first));
  EXPECT_EQ(RowStart(lastRow, LineText(c.last).size()), LineText(c.last));
  if (lastRow < 24) {
    EXPECT_EQ(Row(lastRow + 1), std::string(80, ' '));
  }
  EXPECT_EQ(session_.current.CurrentMsg, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, PagingTest,
    ::testing::Values(PagingCase{"Lines23Open", 23, {}, 1, 23},
                      PagingCase{"Lines23Space", 23, {Char(' ')}, 1, 23},
                      PagingCase{"Lines23PgDn", 23, {kPgDn}, 1, 23},
                      PagingCase{"Lines23Down", 23, {kDown}, 1, 23},
                      PagingCase{"Lines23End", 23, {kEnd}, 1, 23},
                      PagingCase{"Lines24Space", 24, {Char(' ')}, 2, 24},
                      PagingCase{"Lines24SpacePgUp", 24, {Char(' '), kPgUp}, 1, 23},
                      PagingCase{"Lines50Space", 50, {Char(' ')}, 23, 45},
                      PagingCase{"Lines50SpaceSpace", 50, {Char(' '), Char(' ')}, 28, 50},
                      PagingCase{"Lines50SpaceSpaceUp", 50, {Char(' '), Char(' '), kUp}, 27, 49},
                      PagingCase{"Lines50PgDnPgDnPgUp", 50, {kPgDn, kPgDn, kPgUp}, 6, 28},
                      PagingCase{"Lines50Down", 50, {kDown}, 2, 24},
                      PagingCase{"Lines50UpOnFirstPage", 50, {kUp}, 1, 23},
                      PagingCase{"Lines50End", 50, {kEnd}, 28, 50},
                      PagingCase{"Lines50EndHome", 50, {kEnd, kHome}, 1, 23},
                      PagingCase{"Lines5", 5, {Char(' '), kEnd, kHome}, 1, 5}),
    [](const ::testing::TestParamInfo<PagingCase>& p) { return std::string(p.param.name); });

TEST(DisplayLine, TabsGoToEightColumnStopsAndRowsEndAtColumn80) {
  struct Case {
    std::string line, shown;
  };
  const Case cases[] = {
      {"a\tb", "a       b"},
      {"12345678\tx", "12345678        x"},
      {"\t\t", std::string(16, ' ')},
      {std::string(100, 'x'), std::string(80, 'x')},
      {std::string(78, 'x') + "\tyz", std::string(78, 'x') + "  "},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(viewer::DisplayLine(c.line), c.shown) << c.line;
}

class LongLineTest : public ViewerTest {};

// A line wider than the screen shows its first 80 characters and never runs into the
// row below, also on the page's last row, where running on would scroll the window.
TEST_F(LongLineTest, WideLinesKeepToTheirRows) {
  std::string text = kSep + "\r\n" + std::string(120, 'a') + "\r\n";
  for (int n = 3; n <= 22; ++n) text += "line " + std::to_string(n) + "\r\n";
  text += std::string(90, 'z') + "\r\nline 24\r\n";
  Load(text);
  Run({});
  EXPECT_EQ(Row(3), std::string(80, 'a'));
  EXPECT_EQ(RowStart(4, 6), "line 3");
  EXPECT_EQ(Row(24), std::string(80, 'z'));
  EXPECT_EQ(RowStart(2, 75), kSep);
  EXPECT_EQ(RowStart(23, 7), "line 22");
  EXPECT_EQ(session_.current.MsgLines[2].size(), 120u);
}

}  // namespace

namespace {

using namespace viewer_test;

class TitleBarTest : public ViewerTest {};

// A line holding the active search word is green on black for that line only; a found
// message puts the blinking "*" into a red title; a conference's title is magenta.
TEST_F(TitleBarTest, SearchHitsAndConferencesColourTheTitle) {
  Load(MessageFile({8, 5}));
  session_.viewer.SearchWord = "LINE 5";
  session_.index.MsgState[1] = viewer::MsgStateValue::SearchHit;
  Run({});
  EXPECT_EQ(AttrAt(6, 1), console::MakeAttr(2, 0));
  EXPECT_EQ(AttrAt(7, 1), console::MakeAttr(7, 1));
  EXPECT_EQ(AttrAt(1, 2), console::MakeAttr(4, 2));
  EXPECT_EQ(RawRow(1)[70], '*');
  EXPECT_EQ(AttrAt(1, 71), console::MakeAttr(22, 2));
  EXPECT_FALSE(session_.viewer.HitFlag);

  session_.viewer.SearchWord.clear();
  session_.state.CurrentFile = "(01)1.txt";
  EXPECT_EQ(viewer::DispatchKey(session_, console::KeyText(kRight)), viewer::Next::ShowMessage);
  EXPECT_EQ(Continue(0, viewer::Next::ShowMessage), viewer::Next::WaitKey);
  EXPECT_EQ(AttrAt(1, 2), console::MakeAttr(5, 2));
  EXPECT_EQ(RawRow(1)[70], ' ');
  EXPECT_EQ(RowStart(1, 20), " message# 2 of 2    ");
}

// The count is always whole: the Part's layout while it ends before column 23, the
// short menu right after it when it does not.
TEST(TitleBarText, TheCountStaysWholeAndTheClockKeepsItsColumns) {
  const struct {
    int current, count;
    std::string_view text;
  } cases[] = {
      {1, 10, " message# 1 of 10     (F)ile   (M)ark   (P)rint   (W)rite   (X)Merge    "},
      {999, 2037, " message# 999 of 2037 (F)ile   (M)ark   (P)rint   (W)rite   (X)Merge    "},
      {1254, 2037, " message# 1254 of 2037 (F)ile (M)ark (P)rint (W)rite (X)Merge           "},
      {12345, 32767, " message# 12345 of 32767 (F)ile (M)ark (P)rint (W)rite (X)Merge         "},
  };
  for (const auto& c : cases) {
    const std::string text = viewer::TitleBarText(c.current, c.count);
    EXPECT_EQ(text, c.text) << c.current << " of " << c.count;
    EXPECT_EQ(text.size(), 72u);
  }
}

// A search switches the screen mode, which blanks row 1 in grey on black; the title
// bar drawn again is green to column 80, beside the clock.
TEST_F(TitleBarTest, TheTitleIsGreenToColumn80AfterAModeSwitch) {
  Load(MessageFile({8, 5}));
  Run({});
  console::SetTextMode();
  viewer::DrawTitleBar(session_);
  EXPECT_EQ(AttrAt(1, 80), console::MakeAttr(0, 2));
  EXPECT_EQ(AttrAt(1, 72), console::MakeAttr(0, 2));
}

// A batch's progress event lasts until the next message is shown.
TEST_F(TitleBarTest, ShowingAMessageDisarmsTheProgressEvent) {
  Load(MessageFile({8, 5}));
  Run({});
  output::ArmProgress(session_.progress);
  EXPECT_EQ(viewer::DispatchKey(session_, console::KeyText(kRight)), viewer::Next::ShowMessage);
  EXPECT_TRUE(session_.progress.armed);
  EXPECT_EQ(Continue(0, viewer::Next::ShowMessage), viewer::Next::WaitKey);
  EXPECT_FALSE(session_.progress.armed);
}

}  // namespace
