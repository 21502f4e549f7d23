// The one loop of zekview: each place of the program (Next) runs its operation, which
// says where to go on, until the end. Faults of the host layers unwind to here and go
// to the program-wide fault handler, which names the next place; so neither a long
// session nor a run of restarts ever grows the stack.
#pragma once

#include "platform/DosFault.h"
#include "viewer/session/Flow.h"
#include "viewer/session/Session.h"

namespace viewer {

// Turns a fault into the next place (a restart, the rescan), after its message.
using FaultHandler = Next (*)(Session& session, const dosfs::DosFault& fault);

// Runs one place and gives the next.
[[nodiscard]] Next Dispatch(Session& session, Next place);

// Runs from the given place until End. Without a handler a fault is rethrown. A fault
// that comes back the same (code and text, in the same place) at once, with no place
// run to its end in between, gets its message from the handler once more, then the
// program ends: a restart or resume that cannot get past it must not loop for ever.
void RunViewer(Session& session, FaultHandler onFault, Next first = Next::FullRestart);

}  // namespace viewer
