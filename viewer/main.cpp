// zekview: the reading session; `zekview FILE N [WORD...]` starts it at message N of
// FILE with the word lit up (as zekfind lists them). Ends with status 0 once the
// session ended, after the terminal is given back; 2 for a command line it cannot use;
// 1 for a drive map it cannot use (see RunGuarded for the others).
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/ProgramStart.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/InstallHome.h"
#include "platform/dosfs/dosfs.h"
#include "viewer/Dispatch.h"
#include "viewer/OpenAtHit.h"

namespace {

constexpr int kUsage = 2;

// The request of the command line, checked before the terminal is taken: a file that
// is not there is said plainly rather than met as a fault inside the session.
bool ReadRequest(int argc, char** argv, std::optional<viewer::OpenRequest>& request) {
  if (argc < 2) return true;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string error;
  request = viewer::ParseOpenRequest(args, error);
  if (request) {
    try {
      dosfs::ConfigureFromEnvironment();
      if (dosfs::Exists(viewer::RequestedFilePath(*request))) return true;
      error = "there is no " + viewer::RequestedFilePath(*request) + " here";
      // The hint only where it helps: in the install folder the file is simply absent.
      const std::string home =
          std::string(datastore::kDataDirName) + "\\" + std::string(datastore::kInstallHomeFile);
      if (!dosfs::Exists(home)) error += ": run zekview in the folder zekview is installed in";
    } catch (const std::exception& fault) {
      error = fault.what();
    }
  }
  std::fprintf(stderr, "zekview: %s\nusage: zekview [FILE NUMBER [WORD...]]\n", error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<viewer::OpenRequest> request;
  if (!ReadRequest(argc, argv, request)) return kUsage;
  console::KeepFreedHeap();
  if (!console::StartProgram("zekview")) return console::kProgramFaultStatus;
  return console::RunGuarded("zekview", [&request] {
    // The session is large (two screen buffers, the index): kept off the stack.
    auto session = std::make_unique<viewer::Session>();
    session->openAtStart = std::move(request);
    viewer::RunViewer(*session);
    return 0;
  });
}
