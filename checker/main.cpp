// zekcheck: started by zekview in the program directory, "zekcheck.exe" to register
// the BBSes of the file about to be parsed, "zekcheck.exe print" to list the
// conferences. Always ends with status 0.
#include <cstdio>
#include <string>

#include "checker/ZekCheck.h"
#include "common/console/console.h"
#include "platform/dosfs/dosfs.h"

namespace {

// The command tail as DOS hands it over: the arguments joined by blanks.
std::string CommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    dosfs::ConfigureFromEnvironment();
  } catch (const dosfs::DosFault& fault) {
    std::fprintf(stderr, "zekcheck: ZEK_DRIVES: %s\n", fault.what());
    return 0;
  }
  console::Start();
  checker::RunZekCheck(CommandTail(argc, argv), "");
  console::End();
  return 0;
}
