// The console device's output as the terminal receives it: CP437 text as
// UTF-8, with the ANSI escape sequences passed on for the terminal to obey.
#pragma once

#include <string>
#include <string_view>

namespace term {

// The drawing CSI sequences ("ESC [" ... final byte: cursor moves, erasing, colours)
// pass unchanged, as do the controls a PC console acts on (BEL, BS, TAB, LF, CR); other
// CSI sequences are dropped whole. Any other byte becomes its CP437 glyph, so an Esc
// that starts no CSI sequence is shown, never sent as a command.
std::string ConsoleDeviceText(std::string_view cp437);

}  // namespace term
