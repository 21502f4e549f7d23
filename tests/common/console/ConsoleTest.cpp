// The console model: attributes, cursor output, direct cells, regions, scrolling,
// graphics, screen images, keys and ticks on the headless backend.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/console/Keys.h"
#include "common/console/console.h"
#include "platform/dosfs/dosfs.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/TempDrive.h"

namespace {

using namespace console;

using zek_test::RowText;

// Every test built on this fixture gets a new headless console without scripted keys, closed again
// by End(). Tests that need a key script or their own timing are plain TESTs, which call
// StartHeadless and End themselves.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { StartHeadless({}); }
  void TearDown() override { End(); }
};

TEST(Attributes, MakeAndSplit) {
  // An attribute is one byte: foreground in the low four bits, background times 16, and 128 for
  // blink. Blink travels as 16 added to the foreground: 30 on 1 is 14 + 16 + 128 = 158, and
  // SplitAttr must give back 30 and 1, not a background above 7.
  struct Case {
    int fg, bg, attr;
  } cases[] = {{14, 1, 30}, {30, 1, 158}, {7, 0, 7}, {0, 2, 32}, {15, 7, 127}, {16, 0, 128}};
  for (const Case& c : cases) {
    EXPECT_EQ(MakeAttr(c.fg, c.bg), c.attr) << c.fg << " on " << c.bg;
    // Starting at -1 exposes an output that SplitAttr fails to set, since 0 is itself an expected
    // value.
    int fg = -1, bg = -1;
    SplitAttr(static_cast<std::uint8_t>(c.attr), fg, bg);
    EXPECT_EQ(fg, c.fg);
    EXPECT_EQ(bg, c.bg);
  }
  // Both corners belong to the region: rows 10-21 are 12 and columns 11-24 are 14, so 12 * 14 =
  // 168.
  EXPECT_EQ(RegionCells(10, 11, 21, 24), 168);
}

TEST_F(ConsoleTest, StartsAsTheDosScreenDoes) {
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorCol(), 1);
  EXPECT_TRUE(CursorVisible());
  EXPECT_EQ(CurrentForeground(), 7);
  EXPECT_EQ(CurrentBackground(), 0);
}

TEST_F(ConsoleTest, PrintUsesCurrentColourAndWrapsAtColumn80) {
  SetColor(14, 1);
  // Two of the three characters fit, at columns 79 and 80; the third wraps to row 4, which leaves
  // the cursor at column 2. The expected attribute 30 is 14 + 1 * 16.
  Locate(3, 79);
  Print("abc");
  EXPECT_EQ(CellAt(3, 79), (Cell{'a', 30}));
  EXPECT_EQ(CellAt(3, 80), (Cell{'b', 30}));
  EXPECT_EQ(CellAt(4, 1), (Cell{'c', 30}));
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CursorCol(), 2);
}

TEST_F(ConsoleTest, LineEndAfterAFullRowMovesDownOnce) {
  Locate(5, 1);
  // The 80th character fills the row without moving to the next one; the wrap waits for another
  // character. The line end uses up that waiting wrap. If both took effect, the cursor would stop
  // on row 7 instead of 6.
  PrintLine(std::string(80, 'x'));
  EXPECT_EQ(CursorRow(), 6);
  EXPECT_EQ(CursorCol(), 1);
}

TEST_F(ConsoleTest, NewTextWindowStartsAtItsFirstRowEvenAfterAFullRow) {
  Locate(1, 1);
  Print(std::string(80, 't'));
  // Row 1 is full, so a wrap is still waiting here. Setting the window must drop it as well as put
  // the cursor on row 2; a wrap carried over would send the "x" to row 3, which is why that row is
  // checked too.
  SetTextWindow(2, 24);
  Print("x");
  EXPECT_EQ(ScreenChar(2, 1), 'x');
  EXPECT_EQ(ScreenChar(3, 1), ' ');
  EXPECT_EQ(CursorRow(), 2);
}

TEST_F(ConsoleTest, HidingTheCursorKeepsWhereTheNextCharacterGoes) {
  Locate(3, 1);
  Print(std::string(80, 'a'));
  // kKeep leaves row and column as they are and the 0 hides the cursor. The waiting wrap must
  // survive this call, otherwise "b" would overwrite the last "a" at (3, 80).
  Locate(kKeep, kKeep, 0);
  Print("b");
  EXPECT_FALSE(CursorVisible());
  EXPECT_EQ(ScreenChar(3, 80), 'a');
  EXPECT_EQ(ScreenChar(4, 1), 'b');
}

TEST_F(ConsoleTest, Character29MovesLeftSoTheInputFieldCanErase) {
  Locate(2, 10);
  Print("ab");
  // After "ab" the cursor is at column 12. The first 0x1d steps back to 11, 0xfe replaces the "b"
  // and moves on to 12, and the second 0x1d returns to 11.
  Print("\x1d\xfe\x1d");
  EXPECT_EQ(ScreenChar(2, 11), 254);
  EXPECT_EQ(CursorCol(), 11);
}

TEST_F(ConsoleTest, PrintLineScrollsOnlyTheTextWindow) {
  // Each row gets its own letter, from 'A' on row 1 to 'Y' on row 25, so a row that moved can be
  // recognised by its content.
  for (int row = 1; row <= 25; ++row)
    WriteText(std::string(80, static_cast<char>('A' + row - 1)), row, 1, 7);
  SetColor(7, 1);
  SetTextWindow(2, 24);
  Locate(24, 1);
  // The "z" goes on row 24, the window's last, and the line end then scrolls rows 2-24 up by one.
  // So "z" ends on row 23 and row 2 shows the 'C' of row 3, while rows 1 and 25 stay put.
  PrintLine("z");
  EXPECT_EQ(RowText(Screen(), 1), std::string(80, 'A'));
  EXPECT_EQ(RowText(Screen(), 2), std::string(80, 'C'));
  EXPECT_EQ(RowText(Screen(), 23)[0], 'z');
  EXPECT_EQ(RowText(Screen(), 24), std::string(80, ' '));
  // The row freed by the scroll takes the current colour, 7 on 1, not the attribute 7 of the text
  // that was there.
  EXPECT_EQ(CellAt(24, 1).attr, MakeAttr(7, 1));
  EXPECT_EQ(RowText(Screen(), 25), std::string(80, 'Y'));
  EXPECT_EQ(CursorRow(), 24);
}

TEST_F(ConsoleTest, OutputWrapsPastTheLastColumnAndScrollsOnlyOnTheWindowsLastRow) {
  struct Placed {
    int row, col;
    char ch;
  };
  // Each case prints text at (row, col) with the window top-bottom. On the status row there is
  // nowhere to wrap to, so "xy" at (25, 80) puts both characters in the same cell: "y" remains and
  // the cursor stays at column 80.
  struct Case {
    const char* name;
    int top, bottom, row, col;
    const char* text;
    bool scrolls;
    // These positions hold after any scroll. "abc" printed from (24, 79) therefore lists its "a"
    // and "b" on row 23, with only the wrapped "c" on row 24.
    std::vector<Placed> cells;
    int cursorRow, cursorCol;
  } cases[] = {
      {"last row of the default window",
       1,
       24,
       24,
       79,
       "abc",
       true,
       {{23, 79, 'a'}, {23, 80, 'b'}, {24, 1, 'c'}},
       24,
       2},
      {"last row of a window of rows 2-10",
       2,
       10,
       10,
       80,
       "xy",
       true,
       {{9, 80, 'x'}, {10, 1, 'y'}},
       10,
       2},
      {"a row inside the window", 2, 10, 9, 80, "xy", false, {{9, 80, 'x'}, {10, 1, 'y'}}, 10, 2},
      {"the status row below the window", 1, 24, 25, 80, "xy", false, {{25, 80, 'y'}}, 25, 80},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    for (int row = 1; row <= 25; ++row) {
      // Every case repaints all 25 rows, because the case before it left its own text and perhaps
      // a scrolled window behind.
      WriteText(std::string(80, static_cast<char>('A' + row - 1)), row, 1, 7);
      expected.push_back(std::string(80, static_cast<char>('A' + row - 1)));
    }
    if (c.scrolls) {
      // The vector counts from 0, so expected[row] is the screen row below row. Going downwards
      // copies each row before it is overwritten, and the window's last row is blanked afterwards.
      for (int row = c.top; row < c.bottom; ++row) expected[row - 1] = expected[row];
      expected[c.bottom - 1] = std::string(80, ' ');
    }
    // The printed characters go in after the simulated scroll, since their positions are given as
    // they stand at the end.
    for (const Placed& p : c.cells) expected[p.row - 1][p.col - 1] = p.ch;
    // The window comes before Locate, because setting it moves the cursor to the window's first
    // row.
    SetTextWindow(c.top, c.bottom);
    Locate(c.row, c.col);
    Print(c.text);
    for (int row = 1; row <= 25; ++row)
      EXPECT_EQ(RowText(Screen(), row), expected[row - 1]) << c.name;
    EXPECT_EQ(CursorRow(), c.cursorRow) << c.name;
    EXPECT_EQ(CursorCol(), c.cursorCol) << c.name;
  }
}

TEST_F(ConsoleTest, OutputOnTheStatusRowNeverScrolls) {
  WriteText("top", 1, 1, 7);
  Locate(25, 1);
  // A full row followed by a line end would move the cursor twice over if row 25 behaved like a
  // window row. Here neither step scrolls or leaves the row.
  PrintLine(std::string(80, 's'));
  EXPECT_EQ(RowText(Screen(), 1).substr(0, 3), "top");
  EXPECT_EQ(RowText(Screen(), 25), std::string(80, 's'));
  EXPECT_EQ(CursorRow(), 25);
}

TEST_F(ConsoleTest, ClearScreenModes) {
  WriteText("keep", 25, 1, 7);
  SetTextWindow(2, 10);
  SetColor(0, 2);
  Locate(5, 5);
  // Mode 2 clears just the text window, rows 2-10, in the current colour and puts the cursor on
  // its first row. Row 11 keeps attribute 7 and row 25 keeps its text.
  ClearScreen(2);
  EXPECT_EQ(RowText(Screen(), 25).substr(0, 4), "keep");
  EXPECT_EQ(CellAt(2, 1).attr, MakeAttr(0, 2));
  EXPECT_EQ(CellAt(11, 1).attr, 7);
  EXPECT_EQ(CursorRow(), 2);
  // Without an argument the whole page is cleared, including row 25 outside the window.
  ClearScreen();
  EXPECT_EQ(RowText(Screen(), 25), std::string(80, ' '));
}

TEST_F(ConsoleTest, DirectWritesLeaveCursorAndColourAlone) {
  Locate(7, 7);
  SetColor(3, 0);
  // Three characters fit in columns 78-80, and the remaining "lo" continues on row 2, so the "o"
  // lands at (2, 2).
  WriteText("hello", 1, 78, 0x1e);
  // The arguments are top, left, bottom, right, with both corners included: (11, 12) is painted
  // and (12, 12) is not.
  PaintAttr(10, 10, 11, 12, 0x4f);
  EXPECT_EQ(CellAt(1, 80), (Cell{'l', 0x1e}));
  EXPECT_EQ(CellAt(2, 2), (Cell{'o', 0x1e}));
  EXPECT_EQ(CellAt(11, 12).attr, 0x4f);
  EXPECT_EQ(CellAt(12, 12).attr, 7);
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_EQ(CurrentForeground(), 3);
}

// Row r of the screen holds the letter 'a' + r - 1 in attribute r, so every cell a
// direct operation touches, moves or misses shows.
class ClippingTest : public ConsoleTest {
 protected:
  // The base SetUp has to run first, because RestoreScreen needs a started console to write to.
  void SetUp() override {
    ConsoleTest::SetUp();
    for (int row = 1; row <= 25; ++row) FillRow(expected_, row, 1, 80, Letter(row));
    RestoreScreen(expected_);
  }
  static Cell Letter(int row) {
    return {static_cast<std::uint8_t>('a' + row - 1), static_cast<std::uint8_t>(row)};
  }
  // Pages are stored row by row from index 0 while rows and columns count from 1: (3, 5) is index
  // 2 * 80 + 4 = 164. Both from and to are included.
  static void FillRow(ScreenBuffer& page, int row, int from, int to, Cell cell) {
    for (int col = from; col <= to; ++col)
      page[static_cast<std::size_t>((row - 1) * 80 + col - 1)] = cell;
  }
  // The untouched reference page. Tests restore the screen from it and compare against it, so a
  // test that needs changes makes a copy.
  ScreenBuffer expected_{};
};

// The cells where two pages differ, as "(row,col) char/attr instead of char/attr".
std::string Differences(const ScreenBuffer& got, const ScreenBuffer& want) {
  // Equal pages give an empty string. Comparing that with "" makes a failure name just the wrong
  // cells instead of dumping 2000 of them.
  std::string text;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] == want[i]) continue;
    text += "(" + std::to_string(i / 80 + 1) + "," + std::to_string(i % 80 + 1) + ") " +
            std::to_string(got[i].ch) + "/" + std::to_string(got[i].attr) + " instead of " +
            std::to_string(want[i].ch) + "/" + std::to_string(want[i].attr) + " ";
  }
  return text;
}

struct CellRun {
  // A run lies within a single row and includes both end columns, counted from 1.
  int row, from, to;
  Cell cell;  // a character 0 keeps the letter there and takes only the attribute
};

struct ClipCase {
  const char* name;
  // A plain function pointer accepts only lambdas without captures, so the operations use literals
  // and namespace constants.
  void (*operation)();
  // Only the cells that should differ from the reference page are listed; an empty list means the
  // operation must change nothing.
  std::vector<CellRun> changed;
};

// With the extreme values, a sum such as (row - 1) * 80 no longer fits an int, so clipping has to
// happen before any such arithmetic.
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
// The rows carry attributes 1 to 25, so 0x4f (79) cannot be mistaken for one that was already
// there.
constexpr std::uint8_t kAttr = 0x4f;

// WriteText counts off-page positions too: "xyz" from column -1 spends "x" and "y" on columns -1
// and 0 and shows "z" at column 1. It flows into the next row, so "xy" from (0, 80) puts "y" at
// (1, 1), whereas WriteTextInRow stops at column 80. Text that starts at column 81 is dropped and
// does not slide into the next row.
TEST_F(ClippingTest, DirectOperationsClipToThePage) {
  // Scrolls first cut the band to the page. Rows 23-30 become 23-25, so an upward scroll by one
  // moves 24 and 25 up and blanks row 25. The blank takes the attribute from the top left cell of
  // the cut band, here 23. The downward case cuts rows -3 to 2 to rows 1-2, and its blanks get
  // attribute 1.
  const ClipCase cases[] = {
      {"text at column 0", [] { WriteText("xy", 1, 0, kAttr); }, {{1, 1, 1, {'y', kAttr}}}},
      {"text at a negative column",
       [] { WriteText("xyz", 5, -1, kAttr); },
       {{5, 1, 1, {'z', kAttr}}}},
      {"text at column 81", [] { WriteText("xy", 5, 81, kAttr); }, {}},
      {"text at row 0 runs into row 1",
       [] { WriteText("xy", 0, 80, kAttr); },
       {{1, 1, 1, {'y', kAttr}}}},
      {"text at row 26", [] { WriteText("xy", 26, 1, kAttr); }, {}},
      {"text past the page's end",
       [] { WriteText("wwyz", 25, 79, kAttr); },
       {{25, 79, 80, {'w', kAttr}}}},
      {"text longer than the page",
       [] { WriteText(std::string(3000, 'w'), 24, 41, kAttr); },
       {{24, 41, 80, {'w', kAttr}}, {25, 1, 80, {'w', kAttr}}}},
      {"text at the smallest position", [] { WriteText("xy", kMin, kMin, kAttr); }, {}},
      {"text at the largest position", [] { WriteText("xy", kMax, kMax, kAttr); }, {}},
      {"text at a huge row before the page",
       [] { WriteText(std::string(3000, 'w'), -1000000, 1, kAttr); },
       {}},
      {"row text past column 80",
       [] { WriteTextInRow("wwx", 3, 79, kAttr); },
       {{3, 79, 80, {'w', kAttr}}}},
      {"row text at a negative column",
       [] { WriteTextInRow("xyw", 3, -1, kAttr); },
       {{3, 1, 1, {'w', kAttr}}}},
      {"row text at row 0", [] { WriteTextInRow("xy", 0, 1, kAttr); }, {}},
      {"row text from the smallest column", [] { WriteTextInRow("xy", 4, kMin, kAttr); }, {}},
      {"paint from row 26", [] { PaintAttr(26, 1, 30, 80, kAttr); }, {}},
      {"paint over the corner",
       [] { PaintAttr(24, 79, 26, 81, kAttr); },
       {{24, 79, 80, {0, kAttr}}, {25, 79, 80, {0, kAttr}}}},
      {"paint left of the page", [] { PaintAttr(1, -5, 2, 0, kAttr); }, {}},
      {"paint an inverted rectangle", [] { PaintAttr(5, 10, 4, 12, kAttr); }, {}},
      {"paint everything", [] { PaintAttr(kMin, kMin, kMax, kMax, kAttr); },
       [] {
         // A run covers one row, so a full page needs 25 of them; the lambda is called on the spot
         // to build the list.
         std::vector<CellRun> all;
         for (int row = 1; row <= 25; ++row) all.push_back({row, 1, 80, {0, kAttr}});
         return all;
       }()},
      {"scroll up a band reaching below the page",
       [] { ScrollWindowUp(23, 1, 30, 80, 1); },
       {{23, 1, 80, Letter(24)}, {24, 1, 80, Letter(25)}, {25, 1, 80, {' ', 23}}}},
      {"scroll down a band above and right of the page",
       [] { ScrollWindowDown(-3, 79, 2, 90, 1); },
       {{1, 79, 80, {' ', 1}}, {2, 79, 80, Letter(1)}}},
      {"scroll a band off the page", [] { ScrollWindowUp(26, 1, kMax, 80, kMax); }, {}},
      {"scroll by the most lines",
       [] { ScrollWindowDown(kMin, 1, 1, 2, kMax); },
       {{1, 1, 2, {' ', 1}}}},
  };
  for (const ClipCase& c : cases) {
    // The operations all work on the one screen, so each case starts by putting the reference page
    // back.
    RestoreScreen(expected_);
    ScreenBuffer expected = expected_;
    for (const CellRun& run : c.changed) {
      for (int col = run.from; col <= run.to; ++col) {
        Cell& cell = expected[static_cast<std::size_t>((run.row - 1) * 80 + col - 1)];
        cell = run.cell.ch == 0 ? Cell{cell.ch, run.cell.attr} : run.cell;
      }
    }
    c.operation();
    EXPECT_EQ(Differences(Screen().cells, expected), "") << c.name;
  }
}

TEST_F(ClippingTest, RegionsOffThePageKeepOnlyTheirCellsOnIt) {
  // Rows 24-27 are cut to 24-25 and columns 79-83 to 79-80, which leaves 2 * 2 = 4 cells. An
  // inverted rectangle counts 0 and the largest one 25 * 80 = 2000.
  EXPECT_EQ(RegionCells(24, 79, 27, 83), 4);
  EXPECT_EQ(RegionCells(26, 1, 30, 80), 0);
  EXPECT_EQ(RegionCells(5, 10, 4, 9), 0);
  EXPECT_EQ(RegionCells(kMin, kMin, kMax, kMax), 2000);
  RegionBuffer corner;
  // The cells are saved row by row without gaps for those off the page. The buffer holds cells and
  // no coordinates, so RestoreRegion must be given the same rectangle.
  SaveRegion(corner, 24, 79, 27, 83);
  EXPECT_EQ(corner, (RegionBuffer{Letter(24), Letter(24), Letter(25), Letter(25)}));
  RegionBuffer everything;
  SaveRegion(everything, kMin, kMin, kMax, kMax);
  ASSERT_EQ(everything.size(), 2000u);
  // Clearing in between ensures that whatever shows afterwards came from the buffers.
  ClearScreen();
  RestoreRegion(corner, 24, 79, 27, 83);
  EXPECT_EQ(CellAt(25, 80), Letter(25));
  EXPECT_EQ(CellAt(1, 1), (Cell{' ', 7}));
  RestoreRegion(everything, kMin, kMin, kMax, kMax);
  EXPECT_EQ(Screen().cells, expected_);
}

TEST_F(ClippingTest, CellsOffThePageReadAsBlanks) {
  // The first four pairs lie one step past each edge: top, left, bottom and right. The last one
  // lies too far out for index arithmetic in int.
  for (auto [row, col] : {std::pair{0, 1}, {1, 0}, {26, 1}, {1, 81}, {kMin, kMax}}) {
    EXPECT_EQ(CellAt(row, col), Cell{}) << row << "," << col;
    EXPECT_EQ(ScreenChar(row, col), ' ') << row << "," << col;
  }
}

TEST_F(ConsoleTest, RecolorChangesOnlyTheExactAttribute) {
  WriteText("a", 1, 1, 23);
  WriteText("b", 1, 2, 24);
  WriteText("c", 1, 3, 23 | 128);
  // The whole byte has to match. 23 | 128 is the same colour pair with blink set, and it stays as
  // it is.
  Recolor(23, 16);
  EXPECT_EQ(CellAt(1, 1), (Cell{'a', 16}));
  EXPECT_EQ(CellAt(1, 2).attr, 24);
  EXPECT_EQ(CellAt(1, 3).attr, 23 | 128);
}

TEST_F(ConsoleTest, ScrollWindowUpMovesOnlyItsColumnBand) {
  for (int row = 1; row <= 25; ++row)
    WriteText(std::string(80, static_cast<char>('a' + row - 1)), row, 1,
              static_cast<std::uint8_t>(row));
  // Only columns 1-20 move, so row 1 then reads twenty 'b' followed by its old sixty 'a'.
  ScrollWindowUp(1, 1, 25, 20, 1);
  EXPECT_EQ(RowText(Screen(), 1).substr(0, 20), std::string(20, 'b'));
  EXPECT_EQ(RowText(Screen(), 1).substr(20), std::string(60, 'a'));
  EXPECT_EQ(RowText(Screen(), 25).substr(0, 20), std::string(20, ' '));
  EXPECT_EQ(CellAt(25, 1).attr, 1);  // the attribute cell (1, 1) had before the move
  // Thirty lines exceed the band's 25 rows, so nothing is left to move and the band goes blank;
  // row 12 is looked at as a sample.
  ScrollWindowDown(1, 21, 25, 40, 30);
  EXPECT_EQ(RowText(Screen(), 12).substr(20, 20), std::string(20, ' '));
}

TEST_F(ConsoleTest, SavedScreenAndRegionComeBackExactly) {
  WriteText("region", 10, 11, 0x17);
  ScreenBuffer screen;
  SaveScreen(screen);
  RegionBuffer region;
  SaveRegion(region, 10, 11, 21, 24);
  ASSERT_EQ(region.size(), 168u);
  EXPECT_EQ(region[0], (Cell{'r', 0x17}));
  ClearScreen();
  RestoreRegion(region, 10, 11, 21, 24);
  EXPECT_EQ(CellAt(10, 16), (Cell{'n', 0x17}));
  // The second clear removes what RestoreRegion drew, so the full comparison depends on
  // RestoreScreen alone.
  ClearScreen();
  RestoreScreen(screen);
  EXPECT_EQ(Screen().cells, screen);
}

TEST_F(ConsoleTest, GraphicsTextGridScrollsThePictureFromTheLastRow) {
  SetGraphicsMode(0, 1);
  PlotPoint(5, 10, 2);
  Locate(25, 1);
  // In graphics mode row 25 scrolls as well. One text row is 8 pixel rows, so the point at y 10
  // moves to y 2, and the "x" moves to row 24, index 23 * 40 in the 40-column grid. The cursor
  // stays on row 25.
  PrintLine("x");
  EXPECT_EQ(Screen().pixels[2 * 320 + 5], 2);
  EXPECT_EQ(Screen().graphicsText[23 * 40].ch, 'x');
  EXPECT_EQ(CursorRow(), 25);
  DrawLine(0, 0, 3, 3, 1);
  EXPECT_EQ(Screen().pixels[3 * 320 + 3], 1);
  SetTextMode();
  EXPECT_FALSE(InGraphicsMode());
}

// A dialog's colour is still current when a search or a batch switches back to text:
// the cells the viewer does not rewrite must come out black, not in the dialog's cyan.
TEST_F(ConsoleTest, ModeSetBlanksInLightGreyOnBlackWhateverTheColour) {
  SetColor(0, 3);
  SetGraphicsMode(0, 1);
  SetTextMode();
  for (const Cell& cell : Screen().cells) ASSERT_EQ(cell, (Cell{' ', 0x07}));
}

class ScreenImageTest : public ConsoleTest {
 protected:
  // Writes the seven-byte header, 0xfd and then segment, offset and length with the low byte
  // first, followed by the data. A length of 16384 is written as 0x00 0x40. Two bytes hold the
  // length, so data must stay below 65536 bytes.
  void WriteImage(const std::string& name, unsigned offset, const std::string& data) {
    std::ofstream out(drive_.Host(name), std::ios::binary);
    const unsigned length = static_cast<unsigned>(data.size());
    out << '\xfd' << '\x00' << '\xb8' << static_cast<char>(offset & 255)
        << static_cast<char>(offset >> 8) << static_cast<char>(length & 255)
        << static_cast<char>(length >> 8) << data;
  }
  // As a fixture member the drive exists before SetUp starts the console and goes away after
  // TearDown has closed it.
  zek_test::TempDrive drive_;
};

TEST_F(ScreenImageTest, TextImageFillsPageZero) {
  // The data alternates character and attribute. A hex escape runs on for as long as hex digits
  // follow, so \x1f ends here because 'i' is not one; a letter from a to f would be swallowed.
  WriteImage("help.001", 0, std::string("H\x1fi\x2f", 4));
  LoadScreenImage("C:\\HELP.001");
  EXPECT_EQ(CellAt(1, 1), (Cell{'H', 0x1f}));
  EXPECT_EQ(CellAt(1, 2), (Cell{'i', 0x2f}));
}

TEST_F(ScreenImageTest, GraphicsImageUsesTheCgaBanks) {
  // Even rows are in the first 8192 bytes and odd rows in the second. Each byte holds four pixels
  // of two bits, leftmost in the high bits: 0xc0 sets its first pixel to 3, and 0x01 in a row's
  // second byte sets pixel 4 + 3 = 7 to 1.
  std::string memory(16384, '\0');
  memory[0] = '\xc0';         // row 0, pixel 0 colour 3
  memory[8192 + 1] = '\x01';  // row 1, pixel 7 colour 1
  WriteImage("pic.pic", 0, memory);
  // The mode is set before loading: the header has the same segment and offset as the text image,
  // so those do not tell pixels from character cells.
  SetGraphicsMode(0, 1);
  LoadScreenImage("C:\\pic.PIC");
  EXPECT_EQ(Screen().pixels[0], 3);
  EXPECT_EQ(Screen().pixels[1], 0);
  EXPECT_EQ(Screen().pixels[320 + 7], 1);
}

TEST_F(ScreenImageTest, MissingImageIsFileNotFound) {
  try {
    LoadScreenImage("C:\\NONE.PIC");
    FAIL() << "no fault raised";
  } catch (const dosfs::DosFault& fault) {
    EXPECT_EQ(fault.code(), dosfs::kFileNotFound);
  }
}

TEST_F(ScreenImageTest, DecorationThatCannotBeReadLeavesTheScreenBlank) {
  drive_.Write("short.bsv", "\xfd\x00");  // no whole header
  for (const char* name : {"C:\\NONE.BSV", "C:\\SHORT.BSV"}) {
    // Old text is printed anew for each name, so a blank row 3 proves that this very call cleared
    // the screen.
    PrintAt(3, 3, "old text");
    LoadScreenImageOrBlank(name);
    EXPECT_EQ(RowText(Screen(), 3), std::string(80, ' ')) << name;
  }
  WriteImage("back.bsv", 0, std::string("B\x1f", 2));
  LoadScreenImageOrBlank("C:\\BACK.BSV");
  EXPECT_EQ(CellAt(1, 1), (Cell{'B', 0x1f}));
}

TEST(Keys, TimedWaitGivesUpAfterItsTicksAndCountsTheKeysRead) {
  term::HeadlessOptions options;
  // The number after a key is how many ticks it waits before it is typed. The first wait ends
  // after about 40 ticks with 'x' still due, and the second one receives it.
  options.keys = {{{'x', 0}, 50}, {{'y', 0}, 10}};
  StartHeadless(options);
  const std::uint64_t start = TickCount();
  EXPECT_EQ(WaitKeyPairFor(40), (KeyPair{}));  // 'x' comes after 50 ticks
  EXPECT_GE(TickCount() - start, 40u);
  EXPECT_LT(TickCount() - start, 50u);
  // A wait that runs out does not count as a key read.
  EXPECT_EQ(KeysRead(), 0u);
  EXPECT_EQ(WaitKeyPairFor(40).ascii, 'x');
  EXPECT_EQ(WaitKeyPairFor(40).ascii, 'y');
  EXPECT_EQ(KeysRead(), 2u);
  End();
}

TEST(Keys, BothKeyFormsAndTheScriptEnd) {
  term::HeadlessOptions options;
  options.keys = {{keys::kUp}, {keys::kEnter}, {{'a', 30}}, {keys::kAltX}};
  StartHeadless(options);
  // An extended key reads as a zero byte followed by its scan code, 'H' for Up. The explicit
  // length is needed because the zero would otherwise end the literal at once.
  EXPECT_EQ(ReadKey(), std::string("\0H", 2));
  EXPECT_EQ(PollKey(), (KeyPair{13, 28}));
  EXPECT_EQ(ReadKey(), "a");
  EXPECT_EQ(WaitKeyPair(), keys::kAltX);
  EXPECT_EQ(ReadKey(), KeyText(keys::kEsc));  // the script is spent: key reads get Esc
  End();
}

TEST(Keys, ScriptedKeysAnswerReadsAndMayWaitTheirTurn) {
  term::HeadlessOptions options;
  options.keys = {{{'x', 0}}, {{'y', 0}, 36}};
  StartHeadless(options);
  FlushKeys();  // a script is answers to reads, not type-ahead: nothing is lost
  EXPECT_EQ(WaitKeyPair().ascii, 'x');
  // ReadKey does not wait and returns an empty string when no key is due, whereas WaitKeyPair
  // below lets the ticks pass until 'y' arrives.
  EXPECT_EQ(ReadKey(), "");  // 'y' is typed two seconds later
  EXPECT_EQ(WaitKeyPair().ascii, 'y');
  EXPECT_GE(TickCount(), 36u);
  End();
}

TEST(Ticks, PausesCountClockTicks) {
  StartHeadless({});
  const std::uint64_t start = TickCount();
  Pause(0);
  WaitTicks(0);
  RetraceDelay(0);
  EXPECT_EQ(TickCount(), start);
  Pause(18);
  // Pause may come out one tick short of its count, while WaitTicks below has to match exactly.
  EXPECT_GE(TickCount() - start, 17u);
  EXPECT_LE(TickCount() - start, 18u);
  const std::uint64_t before = TickCount();
  WaitTicks(36);
  EXPECT_EQ(TickCount() - before, 36u);
  End();
}

TEST(Ticks, HandlerRunsWhileWaiting) {
  static int calls = 0;
  // The static lets the lambda count without a capture, but it keeps its value if the test is
  // repeated in the same process, hence the reset.
  calls = 0;
  StartHeadless({});
  SetTickHandler([](std::uint64_t) { ++calls; });
  Pause(3);
  SetTickHandler(nullptr);
  EXPECT_GT(calls, 0);
  End();
}

}  // namespace
