// The conference list mode: the screen-or-printer prompt, the list of every
// conference file grouped by BBS in registry order, shown in the scrolling viewer
// or printed.
#pragma once

#include <string_view>

#include "checker/CheckerStart.h"

namespace checker {

// From the prompt on. NothingToSee when the registry, "zekpbbs.dat" or the conference
// files cannot be read, or there is no conference file; every later failure shows its
// own screen. Esc at the prompt, and a registry without BBSes, end it at once.
ModeEnd ListMode(std::string_view programDir);

}  // namespace checker
