// zekcheck: started by zekview in the program directory, "zekcheck.exe" to register
// the BBSes of the file about to be parsed, "zekcheck.exe print" to list the
// conferences. Ends with status 0 (see RunGuarded for the others).
#include <string>

#include "checker/ZekCheck.h"
#include "common/console/ProgramStart.h"
#include "common/console/console.h"

int main(int argc, char** argv) {
  if (!console::StartProgram("zekcheck")) return console::kProgramFaultStatus;
  const std::string tail = console::CommandTail(argc, argv);
  return console::RunGuarded("zekcheck", [&tail] {
    checker::RunZekCheck(tail, "");
    return 0;
  });
}
