// What the terminal is asked to show for a screen model: glyphs and colours of
// text cells, the display offset, the graphics picture in half blocks with its
// text grid, and DOS colours in the terminal's own numbering.
#include <gtest/gtest.h>

#include <memory>

#include "platform/terminal/TerminalFrame.h"
#include "platform/terminal/TerminalLook.h"

namespace {

using term::TermCell;

TermCell At(const term::TermFrame& frame, int row, int col) {
  return frame[(row - 1) * term::kCols + (col - 1)];
}

// A text screen whose row r holds the letter 'A' + r - 1, yellow on blue.
std::unique_ptr<term::ScreenModel> LetteredRows() {
  auto model = std::make_unique<term::ScreenModel>();
  for (int row = 1; row <= term::kRows; ++row)
    for (int col = 1; col <= term::kCols; ++col)
      model->cells[(row - 1) * term::kCols + col - 1] = {static_cast<std::uint8_t>('A' + row - 1),
                                                         0x1E};
  return model;
}

void Plot(term::ScreenModel& model, int x, int y, int colour) {
  model.pixels[y * term::kPixelWidth + x] = static_cast<std::uint8_t>(colour);
}

TEST(TerminalFrame, TextCellsAsGlyphAndColours) {
  auto model = std::make_unique<term::ScreenModel>();
  model->cells[0] = {0xC9, 0x9E};  // double corner, blinking yellow on blue
  model->cells[1] = {0x18, 0x70};  // up arrow, black on grey
  model->cells[2] = {0x00, 0x07};
  const term::TermFrame frame = term::ComposeFrame(*model);
  EXPECT_EQ(At(frame, 1, 1), (TermCell{U'\u2554', 14, 1, true}));
  EXPECT_EQ(At(frame, 1, 2), (TermCell{U'\u2191', 0, 7, false}));
  EXPECT_EQ(At(frame, 1, 3), (TermCell{U' ', 7, 0, false}));
}

TEST(TerminalFrame, DisplayOffsetShowsTheFiftyRowArea) {
  auto model = LetteredRows();
  const struct {
    int offset;
    int row;
    char shows;  // 0: a blank row of the lower half
  } cases[] = {{0, 1, 'A'}, {0, 25, 'Y'}, {1, 1, 'B'}, {1, 25, 0}, {10, 15, 'Y'},
               {10, 16, 0}, {24, 1, 'Y'}, {24, 2, 0},  {25, 1, 0}, {25, 25, 0}};
  for (const auto& c : cases) {
    model->displayOffset = c.offset;
    const TermCell cell = At(term::ComposeFrame(*model), c.row, 40);
    const TermCell expected =
        c.shows ? TermCell{static_cast<char32_t>(c.shows), 14, 1, false} : TermCell{};
    EXPECT_EQ(cell, expected) << "offset " << c.offset << " row " << c.row;
  }
}

TEST(TerminalFrame, GraphicsAsHalfBlocks) {
  auto model = std::make_unique<term::ScreenModel>();
  model->graphics = true;
  model->background = 1;
  model->palette = 1;
  // Cell (1, 1): upper half all colour 2, lower half all background.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) Plot(*model, x, y, 2);
  // Cell (1, 2): a single point of colour 3 in the lower half.
  Plot(*model, 6, 7, 3);
  // Cell (2, 1): upper half 5 pixels of colour 1 and 5 of colour 3 (a tie), lower half mostly 1.
  for (int i = 0; i < 5; ++i) {
    Plot(*model, i % 4, 8 + i / 4, 1);
    Plot(*model, (i + 1) % 4, 10 + i / 4, 3);
  }
  for (int x = 0; x < 4; ++x) Plot(*model, x, 12, 1);
  Plot(*model, 0, 13, 2);

  term::TermFrame frame = term::ComposeFrame(*model);
  EXPECT_EQ(At(frame, 1, 1), (TermCell{term::kUpperHalfBlock, 13, 1, false}));
  EXPECT_EQ(At(frame, 1, 2), (TermCell{term::kUpperHalfBlock, 1, 15, false}));
  EXPECT_EQ(At(frame, 2, 1), (TermCell{term::kUpperHalfBlock, 15, 11, false}));
  EXPECT_EQ(At(frame, 25, 80), (TermCell{term::kUpperHalfBlock, 1, 1, false}));

  model->palette = 0;
  model->background = 0;
  frame = term::ComposeFrame(*model);
  EXPECT_EQ(At(frame, 1, 1), (TermCell{term::kUpperHalfBlock, 12, 0, false}));
  EXPECT_EQ(At(frame, 2, 1), (TermCell{term::kUpperHalfBlock, 14, 10, false}));
}

TEST(TerminalFrame, GraphicsTextCoversTwoColumnsOnThePictureBackground) {
  auto model = std::make_unique<term::ScreenModel>();
  model->graphics = true;
  model->background = 4;
  model->graphicsText[0] = {'Z', 3};
  model->graphicsText[39] = {0xDB, 1};
  model->graphicsText[1] = {0, 3};  // transparent: the picture shows
  const term::TermFrame frame = term::ComposeFrame(*model);
  EXPECT_EQ(At(frame, 1, 1), (TermCell{U'Z', 15, 4, false}));
  EXPECT_EQ(At(frame, 1, 2), (TermCell{U' ', 15, 4, false}));
  EXPECT_EQ(At(frame, 1, 3), (TermCell{term::kUpperHalfBlock, 4, 4, false}));
  EXPECT_EQ(At(frame, 1, 79), (TermCell{U'\u2588', 11, 4, false}));
  EXPECT_EQ(At(frame, 1, 80), (TermCell{U' ', 11, 4, false}));
}

TEST(TerminalLook, DosColoursInTerminalNumbers) {
  const term::TerminalAbilities full{true, true, true};
  const term::TerminalAbilities eight{true, false, true};
  const term::TerminalAbilities noBlink{true, true, false};
  const term::TerminalAbilities mono{false, false, false};
  const struct {
    const char* name;
    TermCell cell;
    term::TerminalAbilities abilities;
    term::CellLook look;
  } cases[] = {
      {"grey on blue", {U'x', 7, 1, false}, full, {7, 4, false, false, false}},
      {"red on cyan", {U'x', 4, 3, false}, full, {1, 6, false, false, false}},
      {"brown on magenta", {U'x', 6, 5, false}, full, {3, 5, false, false, false}},
      {"yellow, sixteen colours", {U'x', 14, 0, false}, full, {11, 0, false, false, false}},
      {"light blue, eight colours", {U'x', 9, 0, false}, eight, {4, 0, true, false, false}},
      {"bright background of the picture",
       {U'x', 0, 11, false},
       full,
       {0, 14, false, false, false}},
      {"blink", {U'x', 15, 1, true}, full, {15, 4, false, true, false}},
      {"blink as bright background", {U'x', 15, 1, true}, noBlink, {15, 12, false, false, false}},
      {"mono, coloured background", {U'x', 15, 2, false}, mono, {7, 0, true, false, true}},
      {"mono, black background", {U'x', 7, 0, false}, mono, {7, 0, false, false, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(term::LookOf(c.cell, c.abilities), c.look) << c.name;
}

}  // namespace
