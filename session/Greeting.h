// The once-a-session greeting of the loading screen. "online.dat" says whether this
// session has greeted the user yet; the first load of a session greets by the time of
// day and notes it, later loads greet by what brought them.
#pragma once

#include <string>
#include <string_view>

#include "session/Session.h"

namespace viewer {

// The greeting for an hour of 0-23. Reads "online.dat" in the current directory (a
// missing one reads as "NO": nothing has greeted this session yet). "NO" greets by the
// time of day and writes "YES"; else DirectLoad greets the conference and clears
// DirectLoad; else "YES" greets "Per your request"; anything else greets by the time
// of day and leaves the file. Throws dosfs::DosFault.
std::string GreetOnLoad(SessionState& state, int hour);

}  // namespace viewer
