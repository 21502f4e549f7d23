// Direct cell operations: they neither use nor move the cursor, and every one of
// them clips to the page, so no caller can write or read outside its 2000 cells.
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

namespace {

// The part of a rectangle that lies on the page; it has no cells when none does.
Rect OnPage(int top, int left, int bottom, int right) {
  return {std::max(top, 1), std::max(left, 1), std::min(bottom, term::kRows),
          std::min(right, term::kCols)};
}

bool HasCells(const Rect& r) {
  return r.top <= r.bottom && r.left <= r.right;
}

bool OnPage(int row, int col) {
  return row >= 1 && row <= term::kRows && col >= 1 && col <= term::kCols;
}

}  // namespace

void WriteText(std::string_view text, int row, int col, std::uint8_t attr, int, bool) {
  // Characters left of column 1 or right of column 80 fall off the page; from a cell
  // on it the text runs on through the following cells and stops at the page's end.
  if (text.empty() || col > term::kCols) return;
  const auto length = static_cast<std::int64_t>(text.size());
  std::int64_t skip = col < 1 ? std::int64_t{1} - col : 0;
  std::int64_t cell = (std::int64_t{row} - 1) * term::kCols + (std::int64_t{col} - 1 + skip);
  if (cell < 0) {
    skip -= cell;
    cell = 0;
  }
  term::CellPage& cells = Model().cells;
  for (std::int64_t i = skip; i < length && cell < term::kCells; ++i, ++cell)
    cells[static_cast<std::size_t>(cell)] = {
        static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]), attr};
}

void WriteTextInRow(std::string_view text, int row, int col, std::uint8_t attr, int, bool) {
  if (text.empty() || row < 1 || row > term::kRows) return;
  const std::int64_t first = std::max<std::int64_t>(col, 1);
  const std::int64_t last = std::min<std::int64_t>(
      std::int64_t{col} + static_cast<std::int64_t>(text.size()) - 1, term::kCols);
  term::CellPage& cells = Model().cells;
  for (std::int64_t c = first; c <= last; ++c)
    cells[CellIndex(row, static_cast<int>(c))] = {
        static_cast<std::uint8_t>(text[static_cast<std::size_t>(c - col)]), attr};
}

void PaintAttr(int top, int left, int bottom, int right, std::uint8_t attr, int, bool) {
  const Rect r = OnPage(top, left, bottom, right);
  term::CellPage& cells = Model().cells;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) cells[CellIndex(row, col)].attr = attr;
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
  const Rect r = OnPage(top, left, bottom, right);
  return HasCells(r) ? (r.bottom - r.top + 1) * (r.right - r.left + 1) : 0;
}

void SaveRegion(RegionBuffer& buffer, int top, int left, int bottom, int right, int, bool) {
  const Rect r = OnPage(top, left, bottom, right);
  const term::CellPage& cells = detail::State().model.cells;
  buffer.clear();
  buffer.reserve(static_cast<std::size_t>(RegionCells(top, left, bottom, right)));
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) buffer.push_back(cells[CellIndex(row, col)]);
}

void RestoreRegion(const RegionBuffer& buffer, int top, int left, int bottom, int right, int,
                   bool) {
  const Rect r = OnPage(top, left, bottom, right);
  term::CellPage& cells = Model().cells;
  std::size_t next = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right && next < buffer.size(); ++col)
      cells[CellIndex(row, col)] = buffer[next++];
}

namespace {

// Moves the band's rows by lines; uncovered rows become blanks in the attribute
// that the band's top-left cell had before the move. Only the band's cells on the
// page move: what lies off it is never shown and holds nothing.
void ScrollBand(int top, int left, int bottom, int right, int lines, bool up) {
  const Rect r = OnPage(top, left, bottom, right);
  if (!HasCells(r)) return;
  term::CellPage& cells = Model().cells;
  const Cell blank{' ', cells[CellIndex(r.top, r.left)].attr};
  const int height = r.bottom - r.top + 1;
  const int shift = std::clamp(lines, 0, height);
  for (int i = 0; i < height; ++i) {
    const int row = up ? r.top + i : r.bottom - i;
    const int from = up ? row + shift : row - shift;
    const bool fromInside = up ? from <= r.bottom : from >= r.top;
    for (int col = r.left; col <= r.right; ++col)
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
  if (!OnPage(row, col)) return Cell{};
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
