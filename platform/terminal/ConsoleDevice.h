// The console device's output as the terminal receives it: CP437 text as
// UTF-8, with the ANSI escape sequences passed on for the terminal to obey.
#pragma once

#include <string>
#include <string_view>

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
std::string ConsoleDeviceText(std::string_view cp437, int left = 0);

}  // namespace term
