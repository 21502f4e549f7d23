// Direct cell operations: they neither use nor move the cursor.
#include <algorithm>

#include "common/console/ConsoleState.h"

namespace console {

using detail::CellIndex;
using detail::Model;

std::uint8_t MakeAttr(int fg, int bg) {
  return static_cast<std::uint8_t>((fg & 15) | ((bg & 15) * 16) | ((fg & 16) ? 128 : 0));
}

void SplitAttr(std::uint8_t attr, int& fg, int& bg) {
  fg = (attr & 15) + ((attr & 128) ? 16 : 0);
  bg = (attr / 16) & 7;
}

void WriteText(std::string_view text, int row, int col, std::uint8_t attr, int, bool) {
  if (text.empty()) return;
  term::CellPage& cells = Model().cells;
  int index = CellIndex(row, col);
  for (char ch : text) {
    if (index >= term::kCells) break;
    cells[index++] = {static_cast<std::uint8_t>(ch), attr};
  }
}

void PaintAttr(int top, int left, int bottom, int right, std::uint8_t attr, int, bool) {
  term::CellPage& cells = Model().cells;
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) cells[CellIndex(row, col)].attr = attr;
}

void Recolor(std::uint8_t fromAttr, std::uint8_t toAttr) {
  for (Cell& cell : Model().cells)
    if (cell.attr == fromAttr) cell.attr = toAttr;
}

void SaveScreen(ScreenBuffer& buffer, int, bool) {
  buffer = detail::State().model.cells;
}

void RestoreScreen(const ScreenBuffer& buffer, int, bool) {
  Model().cells = buffer;
}

int RegionCells(int top, int left, int bottom, int right) {
  return (bottom - top + 1) * (right - left + 1);
}

void SaveRegion(RegionBuffer& buffer, int top, int left, int bottom, int right, int, bool) {
  const term::CellPage& cells = detail::State().model.cells;
  buffer.clear();
  buffer.reserve(static_cast<std::size_t>(RegionCells(top, left, bottom, right)));
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) buffer.push_back(cells[CellIndex(row, col)]);
}

void RestoreRegion(const RegionBuffer& buffer, int top, int left, int bottom, int right, int,
                   bool) {
  term::CellPage& cells = Model().cells;
  std::size_t next = 0;
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right && next < buffer.size(); ++col)
      cells[CellIndex(row, col)] = buffer[next++];
}

namespace {

// Moves the band's rows by lines (negative: up); uncovered rows become blanks in the
// attribute that the band's top-left cell had before the move.
void ScrollBand(int top, int left, int bottom, int right, int lines, bool up) {
  term::CellPage& cells = Model().cells;
  const Cell blank{' ', cells[CellIndex(top, left)].attr};
  const int height = bottom - top + 1;
  const int shift = std::clamp(lines, 0, height);
  for (int i = 0; i < height; ++i) {
    const int row = up ? top + i : bottom - i;
    const int from = up ? row + shift : row - shift;
    const bool fromInside = up ? from <= bottom : from >= top;
    for (int col = left; col <= right; ++col)
      cells[CellIndex(row, col)] = fromInside ? cells[CellIndex(from, col)] : blank;
  }
}

}  // namespace

void ScrollWindowUp(int top, int left, int bottom, int right, int lines) {
  ScrollBand(top, left, bottom, right, lines, true);
}

void ScrollWindowDown(int top, int left, int bottom, int right, int lines) {
  ScrollBand(top, left, bottom, right, lines, false);
}

bool CursorVisible() {
  return detail::State().model.cursorVisible;
}

Cell CellAt(int row, int col) {
  return detail::State().model.cells[CellIndex(row, col)];
}

std::uint8_t ScreenChar(int row, int col) {
  return CellAt(row, col).ch;
}

void SetDisplayOffset(int offset) {
  Model().displayOffset = std::clamp(offset, 0, 25);
}

int DisplayOffset() {
  return detail::State().model.displayOffset;
}

}  // namespace console
