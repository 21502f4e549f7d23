// zekrep: started by the mail reader beside "CURRENT.MSG", files that message in the
// capture file of the install directory with its index entries, lists its header in
// the saved-this-session list, and starts a new capture file once the viewer has
// filed the old one into conferences.
#include <cstdio>
#include <exception>

#include "capture/CaptureMessage.h"
#include "capture/CaptureRun.h"
#include "common/console/ProgramStart.h"
#include "common/console/console.h"

int main(int argc, char** argv) {
  if (!console::StartProgram("zekrep")) return 1;
  try {
    capture::RunCapture(capture::IsBigModeArgument(console::CommandTail(argc, argv)));
  } catch (const std::exception& error) {
    // Not a disk fault the run knows: give the terminal back before saying so.
    console::End();
    std::fprintf(stderr, "zekrep: %s\n", error.what());
    return 1;
  }
  console::End();
  return 0;
}
