// Key "A": the current message replayed through the console device "CONS:", so the
// terminal's own ANSI interpreter draws its colour and cursor sequences.
#pragma once

#include "session/Flow.h"
#include "session/Session.h"

namespace viewer {

// The pause after each line, in ticks: 3 at the start; "A" during the replay steps it
// 3 -> 0 -> 4 -> 3.
int NextLinePause(int linePause);

// Writes each line of MsgLines that holds an escape character, with its line end, to
// the console device, pausing after every line; a message without one gets the notice
// "There are no Ansi characters in this message.". The first key after it brings the
// viewer screen and its clock back: WaitKey.
[[nodiscard]] Next AnsiView(Session& session);

}  // namespace viewer
