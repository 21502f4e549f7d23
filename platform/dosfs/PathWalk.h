// DOS paths walked component by component over the host file system, each
// component matched without regard to case or by its short alias.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfs/DriveTable.h"

namespace dosfs::detail {

struct Location {
  char drive = 0;                  // upper-case letter
  std::vector<std::string> parts;  // host names below the drive's root
};

enum class WalkMode {
  Existing,   // every component exists (the last one missing: kFileNotFound)
  MayBeNew,   // the last component may be missing: it is then taken as spelled
  Directory,  // every component exists and the whole names a directory
};

// Throws DosFault: kPathNotFound for an unmapped drive, a missing folder on the way or
// a ".." above the root; kFileNotFound as above; kBadFileName for a NUL in the path.
Location Walk(std::string_view dosPath, WalkMode mode);
std::string HostPathOf(const Location& location);

// The DOS names of the parts below a drive's root, joined by "\" ("" at the root).
std::string DosFormOf(const Drive& drive, const std::vector<std::string>& parts);

}  // namespace dosfs::detail
