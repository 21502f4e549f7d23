// The paths of every file one capture run reads or writes.
#pragma once

#include <string>
#include <string_view>

#include "common/datastore/DataFiles.h"

namespace capture {

struct CapturePaths {
  std::string programDir;
  std::string dataDir;
  std::string captureFile;  // "$current.txt" in ProgramDir
  datastore::IndexFiles index;
  std::string confDate;
  std::string savedList;
  std::string savedCount;
  std::string originalZek;
};

CapturePaths CapturePathsFor(std::string_view programDir);

}  // namespace capture
