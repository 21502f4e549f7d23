// The terminfo probe. <term.h> defines a macro for every capability name, so it is
// kept to this file.
#include "platform/terminal/TerminfoProbe.h"

#include <unistd.h>

#define NCURSES_WIDECHAR 1
#include <ncurses.h>
#include <term.h>

namespace terminfo {

bool TerminalCanShowScreen() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool placesCursor = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup;
  del_curterm(cur_term);
  return placesCursor;
}

}  // namespace terminfo
