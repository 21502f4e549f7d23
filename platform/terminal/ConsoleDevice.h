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

// The drawing CSI sequences ("ESC [" ... final byte: cursor moves, erasing, colours)
// pass unchanged, as do the controls a PC console acts on (BEL, BS, TAB, LF, CR); other
// CSI sequences are dropped whole. Any other byte becomes its CP437 glyph, so an Esc
// that starts no CSI sequence is shown, never sent as a command.
// The screen's erase ("CSI 2 J") clears the console device's rows only and homes the
// cursor, as it would otherwise blank the status line below them. With the screen
// `left` columns from the terminal's edge, column positions and CR are moved by as much.
// The erase to the end of the screen ("CSI J", "CSI 0J") reaches the status line too, so
// `statusLine` (its drawing, from StatusLineText) follows each one.
std::string ConsoleDeviceText(std::string_view cp437, int left = 0,
                              std::string_view statusLine = {});

// The frame's status line drawn where the screen's row 25 stands on the terminal, with
// the cursor, its colours and origin mode saved before and given back after.
std::string StatusLineText(const TermFrame& frame, int top, int left,
                           const TerminalAbilities& abilities);

}  // namespace term
