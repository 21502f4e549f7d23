// Text-screen drawing for the generated screens.
#include "tools/images/TextCanvas.h"

#include <stdexcept>
#include <string>

namespace images {

namespace {

// PutGlyph calls this before every cell it writes, so the helpers that draw through it get their
// bounds check here.
void CheckInside(int row, int col) {
  if (row < 1 || row > term::kRows || col < 1 || col > term::kCols)
    throw std::logic_error("cell " + std::to_string(row) + "," + std::to_string(col) +
                           " lies outside the screen");
}

}  // namespace

void PutGlyph(TextScreen& screen, int row, int col, std::uint8_t ch, std::uint8_t attr) {
  CheckInside(row, col);
  // Rows and columns count from 1 but the array from 0: row 2, column 3 is element 1 * 80 + 2 =
  // 82.
  screen[(row - 1) * term::kCols + (col - 1)] = term::Cell{ch, attr};
}

TextScreen BlankScreen(std::uint8_t attr) {
  TextScreen screen;
  screen.fill(term::Cell{' ', attr});
  return screen;
}

// All four bounds are inclusive. With top below bottom or left beyond right, nothing is drawn and
// nothing is thrown.
void FillCells(TextScreen& screen, int top, int left, int bottom, int right, std::uint8_t ch,
               std::uint8_t attr) {
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) PutGlyph(screen, row, col, ch, attr);
}

// Text never wraps: a character past the last column throws, after those before it have been
// written.
void PutText(TextScreen& screen, int row, int col, std::string_view text, std::uint8_t attr) {
  for (const char ch : text) PutGlyph(screen, row, col++, static_cast<std::uint8_t>(ch), attr);
}

void PutCentred(TextScreen& screen, int row, int left, int right, std::string_view text,
                std::uint8_t attr) {
  const int width = right - left + 1;
  const int length = static_cast<int>(text.size());
  if (length > width) throw std::logic_error("text wider than its line: " + std::string(text));
  // An odd spare column goes to the right: 5 characters in 10 columns start at left + 2, leaving 2
  // blanks before and 3 after.
  PutText(screen, row, left + (width - length) / 2, text, attr);
}

void DrawBox(TextScreen& screen, int top, int left, int bottom, int right, const BoxGlyphs& box,
             std::uint8_t attr) {
  // The edges stop short of the corners, which get their own glyphs below; the inside keeps its
  // old content.
  FillCells(screen, top, left + 1, top, right - 1, box.horizontal, attr);
  FillCells(screen, bottom, left + 1, bottom, right - 1, box.horizontal, attr);
  FillCells(screen, top + 1, left, bottom - 1, left, box.vertical, attr);
  FillCells(screen, top + 1, right, bottom - 1, right, box.vertical, attr);
  PutGlyph(screen, top, left, box.topLeft, attr);
  PutGlyph(screen, top, right, box.topRight, attr);
  PutGlyph(screen, bottom, left, box.bottomLeft, attr);
  PutGlyph(screen, bottom, right, box.bottomRight, attr);
}

}  // namespace images
