// The pop-up menu driven by scripted keys: moving, wrapping, the bar's place and
// what Enter and Esc leave on the screen.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/console/Menu.h"
#include "common/console/console.h"
#include "tests/common/console/KeyScript.h"
#include "tests/common/console/ScreenRows.h"
#include "tests/support/GoldenScreen.h"

namespace {

using namespace console;
using namespace keyscript;

// The longest item has 12 characters, which sets the width of the bar, and five items starting at
// row 5 fill rows 5-9.
const std::array<std::string, 5> kItems{"One", "Two", "Three", "Four", "(ESC) Return"};
constexpr std::uint8_t kBarAttr = 0x0E;  // 14 on 0

// Rows 5-9 of the menu whose cells carry the bar's attribute.
std::vector<int> BarRows() {
  // A row is listed once, however many of its cells carry the bar, because the scan leaves the row
  // at the first match.
  std::vector<int> rows;
  for (int row = 5; row <= 9; ++row)
    for (int col = 1; col <= 80; ++col)
      if (CellAt(row, col).attr == kBarAttr) {
        rows.push_back(row);
        break;
      }
  return rows;
}

// The console stays open after the menu returns, so that the caller can look at the screen; each
// call needs its own End().
int RunMenu(const std::vector<KeyPair>& keys) {
  StartHeadless(Script(keys));
  screenrows::FillWithDots();
  return MenuSelect(kItems, "c", 32, 58, 5, {.fg = 4, .bg = 3, .barFg = 14, .barBg = 0});
}

TEST(MenuSelect, KeysMoveTheBarAndWrap) {
  // Results count items from 1, which leaves 0 free for Esc. Up from item 1 gives 5, and five
  // times Down comes round to 1 again.
  struct Case {
    const char* name;
    std::vector<KeyPair> keys;
    int result;
  } cases[] = {
      {"enter at once", {kEnter}, 1},
      {"up from the first wraps", {kUp, kEnter}, 5},
      {"down from the last wraps", {kDown, kDown, kDown, kDown, kDown, kEnter}, 1},
      {"page down", {kPgDn, kEnter}, 5},
      {"end then up", {kEnd, kUp, kEnter}, 4},
      {"home", {kDown, kDown, kHome, kEnter}, 1},
      {"page up", {kPgDn, kPgUp, kEnter}, 1},
      {"letters change nothing", {Char('x'), Char('2'), kDown, kEnter}, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunMenu(c.keys), c.result) << c.name;
    EXPECT_TRUE(BarRows().empty()) << c.name << ": Enter removes the bar";
    End();
  }
}

TEST(MenuSelect, EscReturnsZeroWithTheBarStillShown) {
  EXPECT_EQ(RunMenu({kDown, kDown, kEsc}), 0);
  // Two steps down from row 5 put the bar on row 7.
  EXPECT_EQ(BarRows(), std::vector<int>{7});
  End();
}

TEST(MenuSelect, ItemsAreCentredAndTheBarCoversTheLongestItem) {
  // Leaving with Esc keeps the bar on the screen for the comparison; Enter would have removed it.
  RunMenu({kDown, kEsc});
  // Centred between columns 32 and 58: "One" at 32 + (26 - 3) / 2 = 43. The bar starts
  // at 32 + (58 - 32 - 1 - 12) / 2 - 1 = 37.5, rounded to the even 38, and covers 14
  // cells; leaving item 1 it left the item colour over the bar's width.
  EXPECT_TRUE(zek_test::MatchesGoldenScreen(Screen(), {5, 32, 9, 58}));
  End();
}

TEST(MenuSelect, BarColumnRoundsHalvesToEven) {
  // With the 12-character item the bar starts at left + (right - left - 13) / 2 - 1. Columns 33-59
  // give 38.5 and 30-58 give 36.5, which become 38 and 36; rounding halves up would give 39 and
  // 37. Columns 32-57 give exactly 37.
  struct Case {
    int leftCol, rightCol;
    int barCol;
  } cases[] = {{32, 58, 38}, {33, 59, 38}, {32, 57, 37}, {30, 58, 36}};
  for (const Case& c : cases) {
    StartHeadless(Script({kEsc}));
    MenuSelect(kItems, "C", c.leftCol, c.rightCol, 5, {.fg = 4, .bg = 3, .barFg = 14, .barBg = 0});
    // The cell before the bar must be free of its colour, while the first and the fourteenth cell
    // must have it, which fixes both the start and the width.
    EXPECT_NE(CellAt(5, c.barCol - 1).attr, kBarAttr) << c.leftCol << "-" << c.rightCol;
    EXPECT_EQ(CellAt(5, c.barCol).attr, kBarAttr) << c.leftCol << "-" << c.rightCol;
    EXPECT_EQ(CellAt(5, c.barCol + 13).attr, kBarAttr) << c.leftCol << "-" << c.rightCol;
    End();
  }
}

TEST(MenuSelect, RightAlignedBarReprintsItemsAtTheRightColumn) {
  StartHeadless(Script({kDown, kEsc}));
  screenrows::FillWithDots();
  MenuSelect(kItems, "r", 32, 58, 5, {.fg = 4, .bg = 3, .barFg = 14, .barBg = 0});
  // Right-aligned text ends one column before the right edge of 58, so "Two" takes columns 55-57.
  EXPECT_EQ(screenrows::TextRows(6, 55, 6, 57)[0], "Two");
  EXPECT_EQ(CellAt(6, 55).attr, kBarAttr);
  EXPECT_EQ(screenrows::TextRows(7, 53, 7, 57)[0], ".....") << "items are the caller's to draw";
  End();
}

TEST(MenuSelect, OneItemMenuStaysOnIt) {
  const std::array<std::string, 1> single{"Only"};
  // With a single item, Up, Down and End all lead back to it, so the bar never leaves the list and
  // Enter returns 1.
  StartHeadless(Script({kUp, kDown, kEnd, kEnter}));
  EXPECT_EQ(MenuSelect(single, "C", 10, 30, 3, {.fg = 7, .bg = 0, .barFg = 0, .barBg = 7}), 1);
  End();
}

}  // namespace
