// Framed windows, panels, the dialog frame and the centring helpers, checked as
// small golden screens on the headless console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console/Windows.h"
#include "common/console/console.h"
#include "tests/common/console/ScreenRows.h"
#include "tests/support/GoldenScreen.h"

namespace {

using namespace console;
using Rows = std::vector<std::string>;
using screenrows::AttrRows;
using screenrows::TextRows;
using zek_test::MatchesGoldenScreen;

class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The console counts its presents in record, a fixture member, so it stays valid until
    // TearDown has called End.
    StartHeadless({}, &record);
    screenrows::FillWithDots();
  }
  void TearDown() override { End(); }
  term::HeadlessRecord record;
};

// Interior rows 3-4, columns 6-9: the frame lies on rows 2 and 5, columns 5 and 10.
// Styles 0 and 9 draw no frame, only the window's blank cells.
TEST_F(WindowsTest, EveryFrameStyleDrawsItsCharacters) {
  for (int style : {1, 2, 3, 4, 5, 0, 9}) {
    // Each style starts on fresh dots; otherwise styles 0 and 9, which draw no frame, would show
    // the one left by style 5.
    screenrows::FillWithDots();
    DrawFramedWindow(3, 6, 4, 9,
                     {.style = style, .fg = 15, .bg = 1, .explode = 0, .shadow = 0, .titleFg = 14},
                     "");
    EXPECT_TRUE(MatchesGoldenScreen(Screen(), {1, 1, 6, 14}, "style" + std::to_string(style)));
  }
}

// No shadow (0), a shade of cells (0x70), black (-1), dark grey (-2), or dark grey on
// the right (-7).
TEST_F(WindowsTest, ShadowValuesCoverTheirCells) {
  for (int shadow : {0, 0x70, -1, -2, -7}) {
    screenrows::FillWithDots();
    DrawFramedWindow(3, 6, 4, 9,
                     {.style = 1, .fg = 15, .bg = 1, .explode = 0, .shadow = shadow, .titleFg = 14},
                     "");
    EXPECT_TRUE(MatchesGoldenScreen(Screen(), {1, 1, 7, 14}, "shadow" + std::to_string(shadow)));
  }
}

TEST_F(WindowsTest, TitleIsCutToEndBeforeTheTopRightCorner) {
  struct Case {
    // Interior columns. The brackets take two of them, so width 10 leaves 8 characters, "Pick a
    // F", and width 2 only "[]"; width 1 has no room for brackets, and an empty title draws none.
    int width;
    const char* title;
    const char* topLine;
  } cases[] = {
      {20, "Pick a File", "╒[Pick a File]═══════╕"},
      {10, "Pick a File", "╒[Pick a F]╕"},
      {2, "Conferences", "╒[]╕"},
      {1, "Conferences", "╒═╕"},
      {6, "", "╒══════╕"},
  };
  for (const Case& c : cases) {
    screenrows::FillWithDots();
    DrawFramedWindow(3, 6, 4, 5 + c.width,
                     {.style = 4, .fg = 15, .bg = 1, .explode = 0, .shadow = 0, .titleFg = 14},
                     c.title);
    EXPECT_EQ(TextRows(2, 5, 2, 6 + c.width)[0], c.topLine) << c.width << " " << c.title;
  }
  // The title text is in titleFg on the window's background, the brackets in the frame colour.
  screenrows::FillWithDots();
  DrawFramedWindow(3, 6, 4, 15,
                   {.style = 4, .fg = 15, .bg = 1, .explode = 0, .shadow = 0, .titleFg = 14},
                   "Pick a File");
  // 0x1F is 15 on 1 and 0x1E is 14 on 1. The twelve cells are corner and bracket, eight title
  // characters, bracket and corner.
  EXPECT_EQ(AttrRows(2, 5, 2, 16, {{0x1F, 'W'}, {0x1E, 'T'}})[0], "WWTTTTTTTTWW");
}

// Corners of the style-4 frame in a screen, as the interior rectangle they enclose.
struct Interior {
  int top, left, bottom, right;
  bool operator==(const Interior&) const = default;
};

std::vector<Interior> explodeFrames;

void RecordExplodeFrame(std::uint64_t) {
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      // 213, 212 and 184 are ╒, ╘ and ╕ in code page 437. The scans go down and right from the
      // first, so the frame must be whole when the handler runs.
      if (CellAt(row, col).ch != 213) continue;
      int bottom = row + 1;
      while (CellAt(bottom, col).ch != 212) ++bottom;
      int right = col + 1;
      while (CellAt(row, right).ch != 184) ++right;
      const Interior frame{row + 1, col + 1, bottom - 1, right - 1};
      // A frame seen by several calls in a row is stored once, so the list counts frames and not
      // calls.
      if (explodeFrames.empty() || !(explodeFrames.back() == frame)) explodeFrames.push_back(frame);
      return;
    }
}

TEST_F(WindowsTest, ExplodeOpensFromTheCentreOneRetraceDelayPerFrame) {
  explodeFrames.clear();
  SetTickHandler(RecordExplodeFrame);
  const std::uint64_t start = TickCount();
  DrawFramedWindow(10, 11, 21, 24,
                   {.style = 4, .fg = 15, .bg = 1, .explode = 20, .shadow = 0, .titleFg = 14},
                   "Pick a File");
  SetTickHandler(nullptr);
  ASSERT_EQ(explodeFrames.size(), 7u);
  // The interior is 12 rows by 14 columns. From 2 by 2 it gains a cell on every side per frame;
  // after five steps the rows have reached 10 to 21, and the sixth widens only the columns, giving
  // seven frames.
  EXPECT_EQ(explodeFrames.front(), (Interior{15, 17, 16, 18}));
  EXPECT_EQ(explodeFrames[5], (Interior{10, 12, 21, 23}));
  EXPECT_EQ(explodeFrames.back(), (Interior{10, 11, 21, 24}));
  // Seven delays of 21 periods of 1.6 ms: about a quarter of a second.
  EXPECT_GE(TickCount() - start, 4u);
  // 7 * 21 * 1.6 ms is about 235 ms, some 4.3 timer ticks of 55 ms, so 4 or 5 are counted
  // depending on where in a tick the drawing began.
  EXPECT_LE(TickCount() - start, 5u);
  // The final window is the same as one drawn at once.
  ScreenBuffer exploded;
  SaveScreen(exploded);
  screenrows::FillWithDots();
  DrawFramedWindow(10, 11, 21, 24,
                   {.style = 4, .fg = 15, .bg = 1, .explode = 0, .shadow = 0, .titleFg = 14},
                   "Pick a File");
  ScreenBuffer direct;
  SaveScreen(direct);
  EXPECT_TRUE(exploded == direct);
}

TEST_F(WindowsTest, WindowLeavesCursorAndColourAlone) {
  Locate(7, 33);
  // 12 on 2 differs from the window's 15, 14 and 1, so a colour left behind would show. DrawPanel
  // and DrawDialogFrame, by contrast, leave their own colours current.
  SetColor(12, 2);
  DrawFramedWindow(10, 11, 21, 24,
                   {.style = 2, .fg = 15, .bg = 1, .explode = -1, .shadow = -3, .titleFg = 14},
                   "x");
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_EQ(CursorCol(), 33);
  EXPECT_EQ(CurrentForeground(), 12);
  EXPECT_EQ(CurrentBackground(), 2);
}

TEST_F(WindowsTest, ShadowPastTheLeftEdgeIsCutOff) {
  // The shade's columns are 0 and 1: column 0 must not land on the row above's end.
  DrawFramedWindow(3, 3, 22, 78,
                   {.style = 1, .fg = 15, .bg = 1, .explode = 0, .shadow = 0x70, .titleFg = 14},
                   "");
  // The frame covers rows 2 to 23 from column 2; the shade lies one row lower and two columns to
  // the left, so column 1 has it on rows 3 to 24.
  EXPECT_EQ(CellAt(3, 1), (Cell{176, 0x70}));
  EXPECT_EQ(CellAt(24, 1), (Cell{176, 0x70}));
  for (int row : {2, 10, 22}) EXPECT_EQ(CellAt(row, 80), (Cell{'.', 7})) << row;
}

TEST_F(WindowsTest, FramePastTheRightEdgeIsCutOff) {
  // The right side falls on column 81: it must not wrap to column 1 of the next row.
  DrawFramedWindow(5, 70, 6, 80,
                   {.style = 1, .fg = 15, .bg = 1, .explode = 0, .shadow = 0, .titleFg = 14}, "");
  EXPECT_EQ(TextRows(4, 69, 7, 80),
            (Rows{"┌───────────", "│           ", "│           ", "└───────────"}));
  EXPECT_EQ(TextRows(4, 1, 8, 1), (Rows{".", ".", ".", ".", "."}));
}

TEST_F(WindowsTest, DialogFrameLooksRaised) {
  Locate(1, 1);
  DrawDialogFrame(2, 3, 9, 4);
  EXPECT_TRUE(MatchesGoldenScreen(Screen(), {1, 1, 5, 10}));
  EXPECT_EQ(CurrentForeground(), 0);
  EXPECT_EQ(CurrentBackground(), 3);
}

TEST_F(WindowsTest, PanelWithShadowAndTitle) {
  DrawPanel(2, 3, 7, 12, {.fg = 4, .bg = 3, .shadowColour = 1, .grow = 0}, "Ab");
  EXPECT_TRUE(MatchesGoldenScreen(Screen(), {1, 1, 9, 16}));
}

TEST_F(WindowsTest, PanelTitleTooLongIsDroppedAndNegativeShadowIsNone) {
  DrawPanel(2, 3, 7, 12, {.fg = 4, .bg = 3, .shadowColour = -1, .grow = 0}, "Abcdef");
  EXPECT_TRUE(MatchesGoldenScreen(Screen(), {1, 1, 9, 16}));
  EXPECT_EQ(CurrentForeground(), 4);
  EXPECT_EQ(CurrentBackground(), 3);
}

TEST_F(WindowsTest, GrowingPanelsEndAsTheStillOne) {
  DrawPanel(3, 30, 12, 58, {.fg = 4, .bg = 3, .shadowColour = 1, .grow = 0}, " Print Menu ");
  ScreenBuffer still;
  SaveScreen(still);
  for (int grow : {1, 2, 3}) {
    // Without fresh dots the finished panel from the round before would remain and the comparison
    // would prove nothing.
    screenrows::FillWithDots();
    // presents is a running total, so the difference is what this one panel showed; at least 4
    // means that intermediate frames reached the screen.
    const int presentsBefore = record.presents;
    DrawPanel(3, 30, 12, 58, {.fg = 4, .bg = 3, .shadowColour = 1, .grow = grow}, " Print Menu ");
    ScreenBuffer grown;
    SaveScreen(grown);
    EXPECT_TRUE(grown == still) << "grow " << grow;
    EXPECT_GE(record.presents - presentsBefore, 4) << "grow " << grow << ": frames shown";
  }
  // Asymmetric growth would overshoot the right side; the frames stay inside the panel.
  screenrows::FillWithDots();
  // Nothing repaints the dots, so a frame that went past column 29 would leave its cells behind.
  // With shadowColour -1 no shadow covers the columns tested.
  DrawPanel(3, 10, 13, 29, {.fg = 4, .bg = 3, .shadowColour = -1, .grow = 2}, "");
  for (int col : {30, 31, 34}) {
    EXPECT_EQ(CellAt(3, col), (Cell{'.', 7})) << col;
    EXPECT_EQ(CellAt(8, col), (Cell{'.', 7})) << col;
  }
}

TEST_F(WindowsTest, UnknownGrowStyleDrawsOnlyShadowAndTitle) {
  DrawPanel(2, 3, 7, 12, {.fg = 4, .bg = 3, .shadowColour = 1, .grow = 7}, "Ab");
  EXPECT_TRUE(MatchesGoldenScreen(Screen(), {1, 1, 9, 16}));
}

TEST_F(WindowsTest, CenteringHelpers) {
  // 74 characters leave 6 cells: the text starts at column (80 - 74) / 2 = 3, with two cells free
  // before it and four after.
  CenterLine(std::string(74, '*'), 13);
  EXPECT_EQ(CellAt(13, 2).ch, '.');
  EXPECT_EQ(CellAt(13, 3).ch, '*');
  EXPECT_EQ(CellAt(13, 76).ch, '*');
  EXPECT_EQ(CellAt(13, 77).ch, '.');
  EXPECT_EQ(CursorRow(), 14);
  EXPECT_EQ(CursorCol(), 1);
  // The same halving gives 0 for 80 characters, yet the text must start at column 1.
  CenterLine(std::string(80, '#'), 15);
  EXPECT_EQ(CellAt(15, 1).ch, '#');
  EXPECT_EQ(CellAt(15, 80).ch, '#');

  struct Case {
    const char* text;
    // The text may be no longer than rightCol - leftCol: "abc" from 10 to 12 is not printed
    // although three columns would hold it. "ab" from 10 to 15 has 3 to spare, half of it rounded
    // down, and starts at 11.
    int leftCol, rightCol, startCol;  // startCol 0: nothing printed
  } cases[] = {{"abc", 10, 12, 0}, {"abc", 10, 13, 10}, {"ab", 10, 15, 11}, {"", 10, 10, 10}};
  for (const Case& c : cases) {
    screenrows::FillWithDots();
    // Row 1 stands for nothing printed: a printed line moves the cursor to row 6, and for the
    // empty text that is the only sign.
    Locate(1, 1);
    CenterBetween(c.text, 5, c.leftCol, c.rightCol);
    const std::string row = TextRows(5, 1, 5, 20)[0];
    const std::string text = c.text;
    if (c.startCol == 0) {
      EXPECT_EQ(row, std::string(20, '.')) << c.text << " " << c.rightCol;
      EXPECT_EQ(CursorRow(), 1);
    } else {
      EXPECT_EQ(row.substr(static_cast<std::size_t>(c.startCol - 1), text.size()), text);
      EXPECT_EQ(CursorRow(), 6) << "the line is ended";
    }
  }
}

}  // namespace
