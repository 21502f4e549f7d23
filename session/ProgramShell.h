// How zekview runs the suite's other programs (zekcheck) through the shell.
#pragma once

#include "platform/shell/shell.h"
#include "session/Session.h"

namespace viewer {

// The suite's programs run from the program directory; their lines go nowhere, as the
// screen belongs to them while they run.
shell::ShellContext SuiteProgramContext(const SessionState& state);

}  // namespace viewer
