// Composition of the terminal picture: text cells as CP437 glyphs, graphics as
// half blocks with the 40-column text over them, shifted by the display offset.
#include "platform/terminal/TerminalFrame.h"

#include "platform/terminal/Cp437.h"

namespace term {
namespace {

// Palette 0: green, red, brown; palette 1: cyan, magenta, white (the bright forms).
constexpr std::uint8_t kPaletteColours[2][3] = {{10, 12, 14}, {11, 13, 15}};

// Each terminal cell covers 4 x 8 pixels: two 4 x 4 samples, upper and lower.
constexpr int kCellPixelWidth = kPixelWidth / kCols;
constexpr int kCellPixelHeight = kPixelHeight / kRows;

TermCell TextCell(const Cell& cell) {
  return {Cp437ToUnicode(cell.ch), static_cast<std::uint8_t>(cell.attr & 0x0F),
          static_cast<std::uint8_t>((cell.attr >> 4) & 0x07), (cell.attr & 0x80) != 0};
}

void ComposeText(const ScreenModel& model, TermFrame& page) {
  for (int i = 0; i < kCells; ++i) page[i] = TextCell(model.cells[i]);
}

// A text cell of the 40-column grid takes two terminal columns: its glyph, then a blank,
// in its palette colour on the picture's background.
void ComposeGraphics(const ScreenModel& model, TermFrame& page) {
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const int x = col * kCellPixelWidth;
      const int y = row * kCellPixelHeight;
      page[row * kCols + col] = {
          kUpperHalfBlock, GraphicsColour(model, DominantGraphicsColour(model, x, y)),
          GraphicsColour(model, DominantGraphicsColour(model, x, y + 4)), false};
    }
    for (int col = 0; col < kGraphicsCols; ++col) {
      const GraphicsTextCell& text = model.graphicsText[row * kGraphicsCols + col];
      if (text.ch == 0) continue;
      // Text is drawn on the picture's background colour, as the PC draws it.
      const std::uint8_t colour = GraphicsColour(model, text.colour);
      const std::uint8_t background = GraphicsColour(model, 0);
      page[row * kCols + 2 * col] = {Cp437ToUnicode(text.ch), colour, background, false};
      page[row * kCols + 2 * col + 1] = {U' ', colour, background, false};
    }
  }
}

}  // namespace

std::uint8_t GraphicsColour(const ScreenModel& model, int colour) {
  colour &= 3;
  if (colour == 0) return static_cast<std::uint8_t>(model.background & 0x0F);
  return kPaletteColours[model.palette == 0 ? 0 : 1][colour - 1];
}

int DominantGraphicsColour(const ScreenModel& model, int x, int y) {
  int counts[4] = {};
  for (int dy = 0; dy < 4; ++dy)
    for (int dx = 0; dx < 4; ++dx) ++counts[model.pixels[(y + dy) * kPixelWidth + x + dx] & 3];
  int best = 0;
  int bestCount = 0;
  for (int colour = 1; colour < 4; ++colour) {
    if (counts[colour] > 0 && counts[colour] >= bestCount) {  // a tie goes to the higher colour
      best = colour;
      bestCount = counts[colour];
    }
  }
  return best;
}

TermFrame ComposeFrame(const ScreenModel& model) {
  TermFrame page;
  if (model.graphics)
    ComposeGraphics(model, page);
  else
    ComposeText(model, page);
  const int offset = model.displayOffset < 0       ? 0
                     : model.displayOffset > kRows ? kRows
                                                   : model.displayOffset;
  if (offset == 0) return page;
  // Row r of the display shows row offset + r of a 50-row area whose lower half is blank.
  TermFrame shown;
  for (int row = 0; row < kRows; ++row) {
    const int source = row + offset;
    for (int col = 0; col < kCols; ++col)
      shown[row * kCols + col] = source < kRows ? page[source * kCols + col] : TermCell{};
  }
  return shown;
}

}  // namespace term
