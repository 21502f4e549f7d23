// Giving the terminal back on every way out: the tty settings saved at start
// and the terminal's own reset strings, restored by async-signal-safe code
// when the program is interrupted, hung up, terminated or crashes.
#pragma once

#include <termios.h>

#include <string>

namespace term {

// What the terminal shows at the moment, so a signal restores the right things.
enum class RestoreScreen {
  kCurses,         // the full-screen display: leave the alternate screen, reset attributes
  kConsoleDevice,  // raw text in the alternate screen: end its scroll region, then as kCurses
  kHandedOver,     // another program has the terminal: only the tty settings
};

// Saves the tty settings to put back, then catches SIGINT, SIGTERM, SIGHUP, SIGQUIT
// and the crash signals: each restores the terminal and is raised again with its
// default action. Armed before curses starts, so curses keeps out of these signals.
void ArmTerminalRestore(const termios& original);

// The terminal's reset strings from terminfo (sgr0, cnorm, rmcup) and the end of the
// console device's scroll region; from now on the screen counts as the full-screen display.
void SetTerminalResetStrings(const std::string& attributesReset, const std::string& cursorShow,
                             const std::string& screenLeave, const std::string& regionEnd);

void SetRestoreScreen(RestoreScreen screen);

// Puts the saved tty settings back and the signals' earlier actions.
void DisarmTerminalRestore();

}  // namespace term
