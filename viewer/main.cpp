// zekview: the reading session. Takes no arguments; ends with status 0 once the
// session ended, after the terminal is given back (see RunGuarded for the others).
#include <memory>

#include "common/console/ProgramStart.h"
#include "common/console/console.h"
#include "viewer/Dispatch.h"

int main() {
  if (!console::StartProgram("zekview")) return 0;
  return console::RunGuarded("zekview", [] {
    // The session is large (two screen buffers, the index): kept off the stack.
    auto session = std::make_unique<viewer::Session>();
    viewer::RunViewer(*session);
    return 0;
  });
}
