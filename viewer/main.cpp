// zekview: the reading session. Takes no arguments; always ends with status 0 once
// the session ended, after the terminal is given back.
#include <cstdio>
#include <memory>

#include "common/console/ProgramStart.h"
#include "common/console/console.h"
#include "platform/dosfs/dosfs.h"
#include "viewer/Dispatch.h"

int main() {
  if (!console::StartProgram("zekview")) return 0;
  // The session is large (two screen buffers, the index): kept off the stack.
  auto session = std::make_unique<viewer::Session>();
  try {
    viewer::RunViewer(*session, nullptr);
  } catch (const dosfs::DosFault& fault) {
    console::End();
    std::fprintf(stderr, "zekview: %s\n", fault.what());
    return 1;
  }
  console::End();
  return 0;
}
