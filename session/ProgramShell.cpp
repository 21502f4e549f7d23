// The shell context for the suite's programs.
#include "session/ProgramShell.h"

#include "common/console/console.h"

namespace viewer {

shell::ShellContext SuiteProgramContext(const SessionState& state) {
  shell::ShellContext context;
  context.programDir = state.ProgramDir;
  context.output = [](std::string_view) {};
  context.suspendScreen = [] { console::SuspendScreen(); };
  context.resumeScreen = [] { console::ResumeScreen(); };
  return context;
}

}  // namespace viewer
