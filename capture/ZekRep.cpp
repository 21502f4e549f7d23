// zekrep: started by the mail reader beside "CURRENT.MSG", files that message in the
// capture file of the install directory with its index entries, lists its header in
// the saved-this-session list, and starts a new capture file once the viewer has
// filed the old one into conferences.
#include "capture/CaptureMessage.h"
#include "capture/CaptureRun.h"
#include "common/console/ProgramStart.h"
#include "common/console/console.h"

int main(int argc, char** argv) {
  if (!console::StartProgram("zekrep")) return 1;
  const bool bigMode = capture::IsBigModeArgument(console::CommandTail(argc, argv));
  return console::RunGuarded("zekrep", [bigMode] {
    capture::RunCapture(bigMode);
    return 0;
  });
}
