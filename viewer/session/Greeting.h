// The once-a-session greeting of the loading screen. "online.dat" says whether this
// session has greeted the user yet; the first load of a session greets by the time of
// day and notes it, later loads greet by what brought them.
#pragma once

#include <string>
#include <string_view>

#include "viewer/session/Session.h"

namespace viewer {

struct Greeting {
  std::string text;
  bool noteGreeted = false;      // rewrite "online.dat" to "YES"
  bool clearDirectLoad = false;  // the conference chooser's direct load is used up
};

// "Good morning/afternoon/evening <name> :)" for an hour of 0-23.
std::string TimeOfDayGreeting(std::string_view userName, int hour);

// The greeting for the first line of "online.dat" ("NO", "YES", or anything else).
Greeting ChooseGreeting(std::string_view onlineLine, int directLoad, std::string_view userName,
                        int hour);

// Reads "online.dat" in the current directory (a missing one reads as "NO": nothing
// has greeted this session), applies the choice to the file and to DirectLoad, and
// returns the text to show. Throws dosfs::DosFault.
std::string GreetOnLoad(SessionState& state, int hour);

}  // namespace viewer
