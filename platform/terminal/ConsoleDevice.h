// The console device's output as the terminal receives it: CP437 text as
// UTF-8, with the ANSI escape sequences passed on for the terminal to obey.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/TerminalFrame.h"
#include "platform/terminal/TerminalLook.h"

namespace term {

// The rows the console device writes on: those above the status line. The backend makes
// them the terminal's scroll region, with origin mode, so row numbers count from its top.
inline constexpr int kConsoleDeviceRows = 24;

// Where the console device's cursor stands in its row, kept from one write to the
// next: text that reaches column 80 goes on at the start of the next row and moves stop
// at the screen's edges, as on an 80-column terminal, rather than running into the
// border of a wider one.
struct ConsoleDeviceColumn {
  int col = 0;    // 0-based; 80 once column 80 is written (the wrap pending)
  int saved = 0;  // at the last "CSI s"
};

// The drawing CSI sequences ("ESC [" ... final byte: cursor moves, erasing, colours)
// pass, as do the controls a PC console acts on (BEL, BS, TAB, LF, CR); other CSI
// sequences are dropped whole. Any other byte becomes its CP437 glyph, so an Esc that
// starts no CSI sequence is shown, never sent as a command.
// The screen's erase ("CSI 2 J") clears the console device's rows only and homes the
// cursor, as it would otherwise blank the status line below them; the erase to the end
// of the screen ("CSI J", "CSI 0J") reaches the status line too, so `statusLine` (its
// drawing, from StatusLineText) follows each one. With the screen `left` columns from
// the terminal's edge, positions and CR are moved by as much. Column moves, tabs and
// the wrap at column 80 follow `column` (sideways moves become absolute ones, "CSI n G").
std::string ConsoleDeviceText(std::string_view cp437, ConsoleDeviceColumn& column, int left = 0,
                              std::string_view statusLine = {});

// The frame's status line drawn where the screen's row 25 stands on the terminal, with
// the cursor, its colours and origin mode saved before and given back after.
std::string StatusLineText(const TermFrame& frame, int top, int left,
                           const TerminalAbilities& abilities);

}  // namespace term
