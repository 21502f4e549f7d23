// Whether the terminal named by TERM can show a full screen, asked of terminfo
// before curses starts on it. Its own namespace: <term.h>, which it needs, declares
// a "struct term" that would clash with namespace term.
#pragma once

namespace terminfo {

// True when terminfo knows the terminal on standard output and it can place the
// cursor (TERM=dumb cannot). Asked apart from newterm, which keeps part of its
// screen when it fails.
bool TerminalCanShowScreen();

}  // namespace terminfo
