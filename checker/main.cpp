// zekcheck: started by zekview in the program directory, "zekcheck.exe" to register
// the BBSes of the file about to be parsed, "zekcheck.exe print" to list the
// conferences. Always ends with status 0.
#include "checker/ZekCheck.h"
#include "common/console/ProgramStart.h"
#include "common/console/console.h"

int main(int argc, char** argv) {
  if (!console::StartProgram("zekcheck")) return 0;
  checker::RunZekCheck(console::CommandTail(argc, argv), "");
  console::End();
  return 0;
}
