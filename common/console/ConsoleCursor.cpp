// Cursor output: text at the cursor in the current colour, wrapping and scrolling
// within the text window. In graphics mode it writes the 40-column text grid.
#include <algorithm>

#include "common/console/ConsoleState.h"

namespace console {

using detail::CellIndex;
using detail::ConsoleState;
using detail::Model;
using detail::State;

namespace {

int Columns(const ConsoleState& s) {
  return s.model.graphics ? term::kGraphicsCols : term::kCols;
}

// Graphics text is drawn in one of the picture's colours 1-3.
std::uint8_t GraphicsTextColour(int fg) {
  const int colour = fg & 3;
  return static_cast<std::uint8_t>(colour == 0 ? 3 : colour);
}

// The graphics screen scrolls whole: picture and text grid move up one text row.
void ScrollGraphicsUp(term::ScreenModel& m) {
  constexpr int kRowPixels = 8 * term::kPixelWidth;
  std::copy(m.pixels.begin() + kRowPixels, m.pixels.end(), m.pixels.begin());
  std::fill(m.pixels.end() - kRowPixels, m.pixels.end(), std::uint8_t{0});
  std::copy(m.graphicsText.begin() + term::kGraphicsCols, m.graphicsText.end(),
            m.graphicsText.begin());
  std::fill(m.graphicsText.end() - term::kGraphicsCols, m.graphicsText.end(),
            term::GraphicsTextCell{});
}

void ScrollTextWindowUp(ConsoleState& s) {
  if (s.model.graphics) {
    ScrollGraphicsUp(Model());
    return;
  }
  term::CellPage& cells = Model().cells;
  const Cell blank{' ', MakeAttr(s.foreground, s.background)};
  for (int row = s.windowTop; row < s.windowBottom; ++row)
    std::copy_n(cells.begin() + CellIndex(row + 1, 1), term::kCols,
                cells.begin() + CellIndex(row, 1));
  std::fill_n(cells.begin() + CellIndex(s.windowBottom, 1), term::kCols, blank);
}

// Moves the cursor to column 1 of the next row, scrolling at the window's bottom.
// Rows below the window (the status row) never scroll; graphics scrolls from row 25 too.
void NewLine(ConsoleState& s) {
  term::ScreenModel& m = Model();
  s.wrapPending = false;
  m.cursorCol = 1;
  if (m.cursorRow == s.windowBottom || (m.graphics && m.cursorRow == term::kRows)) {
    ScrollTextWindowUp(s);
  } else if (m.cursorRow < term::kRows) {
    ++m.cursorRow;
  }
}

void PutChar(ConsoleState& s, std::uint8_t ch) {
  term::ScreenModel& m = Model();
  if (ch == 29) {  // cursor left, as the input field uses it to erase
    if (s.wrapPending)
      s.wrapPending = false;
    else if (m.cursorCol > 1)
      --m.cursorCol;
    return;
  }
  if (s.wrapPending) {
    s.wrapPending = false;
    NewLine(s);
  }
  if (m.graphics) {
    m.graphicsText[(m.cursorRow - 1) * term::kGraphicsCols + (m.cursorCol - 1)] = {
        ch, GraphicsTextColour(s.foreground)};
  } else {
    m.cells[CellIndex(m.cursorRow, m.cursorCol)] = {ch, MakeAttr(s.foreground, s.background)};
  }
  // Past the last column the next character continues on the next row; a line end
  // right after a full row therefore moves down once, not twice.
  if (m.cursorCol < Columns(s))
    ++m.cursorCol;
  else if (m.cursorRow <= s.windowBottom || m.graphics)
    s.wrapPending = true;
}

}  // namespace

void Locate(int row, int col, int cursorVisible) {
  term::ScreenModel& m = Model();
  if (row != kKeep || col != kKeep) State().wrapPending = false;
  if (row != kKeep) m.cursorRow = std::clamp(row, 1, term::kRows);
  if (col != kKeep) m.cursorCol = std::clamp(col, 1, Columns(State()));
  if (cursorVisible != kKeep) m.cursorVisible = cursorVisible != 0;
}

void SetColor(int fg, int bg, int) {
  ConsoleState& s = State();
  if (fg != kKeep) s.foreground = fg & 31;
  if (bg != kKeep) s.background = bg & 7;
}

void Print(std::string_view text) {
  ConsoleState& s = State();
  for (char ch : text) PutChar(s, static_cast<std::uint8_t>(ch));
}

void PrintLine(std::string_view text) {
  Print(text);
  NewLine(State());
}

void PrintAt(int row, int col, std::string_view text) {
  Locate(row, col);
  Print(text);
}

void PrintAt(int row, int col, int fg, int bg, std::string_view text) {
  SetColor(fg, bg);
  PrintAt(row, col, text);
}

void PrintLineAt(int row, int col, std::string_view text) {
  Locate(row, col);
  PrintLine(text);
}

void ClearScreen(int mode) {
  ConsoleState& s = State();
  term::ScreenModel& m = Model();
  const int first = mode == 2 ? s.windowTop : 1;
  const int last = mode == 2 ? s.windowBottom : term::kRows;
  if (m.graphics) {
    std::fill(m.pixels.begin() + (first - 1) * 8 * term::kPixelWidth,
              m.pixels.begin() + last * 8 * term::kPixelWidth, std::uint8_t{0});
    std::fill(m.graphicsText.begin() + (first - 1) * term::kGraphicsCols,
              m.graphicsText.begin() + last * term::kGraphicsCols, term::GraphicsTextCell{});
  }
  std::fill(m.cells.begin() + CellIndex(first, 1),
            m.cells.begin() + CellIndex(last, 1) + term::kCols,
            Cell{' ', MakeAttr(s.foreground, s.background)});
  m.cursorRow = s.windowTop;
  m.cursorCol = 1;
  s.wrapPending = false;
}

void SetTextWindow(int top, int bottom) {
  ConsoleState& s = State();
  s.windowTop = std::clamp(top, 1, term::kRows);
  s.windowBottom = std::clamp(bottom, s.windowTop, term::kRows);
  Model().cursorRow = s.windowTop;
  Model().cursorCol = 1;
  s.wrapPending = false;
}

void ResetTextWindow() {
  SetTextWindow(1, 24);
}

int CursorRow() {
  return State().model.cursorRow;
}
int CursorCol() {
  return State().model.cursorCol;
}
int CurrentForeground() {
  return State().foreground;
}
int CurrentBackground() {
  return State().background;
}

}  // namespace console
