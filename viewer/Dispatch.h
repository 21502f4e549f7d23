// The one loop of zekview: each place of the program (Next) runs its operation, which
// says where to go on, until the end. Faults of the host layers unwind to here and go
// to the program-wide fault handler, which names the next place; so neither a long
// session nor a run of restarts ever grows the stack.
#pragma once

#include "output/end/FaultHandler.h"
#include "platform/DosFault.h"
#include "session/Flow.h"
#include "session/Session.h"

namespace viewer {

// Turns a fault into the next place (a restart, the rescan), after its message; the
// guard lets it know a fault that came back at once.
using FaultHandler = Next (*)(Session& session, output::FaultGuard& guard,
                              const dosfs::DosFault& fault);

// Runs one place and gives the next.
[[nodiscard]] Next Dispatch(Session& session, Next place);

// Runs from the given place until End; every fault goes to the handler, the
// program-wide one unless a test names another.
void RunViewer(Session& session, FaultHandler onFault = output::HandleFault,
               Next first = Next::FullRestart);

}  // namespace viewer
