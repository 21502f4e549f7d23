// Paths of the capture run, all built from ProgramDir as plain prefixes.
#include "common/capture/CaptureFiles.h"

namespace capture {

// Builds the full set of capture paths by plain concatenation, without touching the disk. No
// separator is added, so programDir must end in a backslash or be empty.
CapturePaths CapturePathsFor(std::string_view programDir) {
  CapturePaths paths;
  paths.programDir = std::string(programDir);
  paths.dataDir = datastore::DataDir(programDir);
  paths.captureFile = paths.programDir + std::string(datastore::kCaptureFile);
  paths.index = datastore::IndexFilesFor(paths.dataDir, datastore::kCaptureBase);
  // The remaining files sit in the data folder, not beside the capture file.
  auto inData = [&](std::string_view name) { return paths.dataDir + std::string(name); };
  paths.confDate = inData(datastore::kConfDate);
  paths.savedList = inData(datastore::kSavedList);
  paths.savedCount = inData(datastore::kSavedCount);
  paths.originalZek = inData(datastore::kOriginalZek);
  return paths;
}

}  // namespace capture
