// The drive map and the current drive and directories: the process-wide state of
// the layer, and the host paths it stands for.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dosfs::detail {

struct Drive {
  bool mapped = false;
  std::string root;                     // the host folder as configured, without a trailing "/"
  std::string realRoot;                 // the same with symbolic links resolved
  std::vector<std::string> currentDir;  // host names below the root
};

// The mapped drive of a letter (either case), or nullptr.
Drive* FindDrive(char letter);
char CurrentDriveLetter();
void SetCurrentDriveLetter(char letter);

std::string JoinHost(const std::string& dir, const std::string& name);
std::string HostPathOf(const Drive& drive, const std::vector<std::string>& parts);
// The host names of path below root, when path (absolute, normalised) lies under it.
std::optional<std::vector<std::string>> PartsBelow(const std::string& root,
                                                   const std::string& path);

}  // namespace dosfs::detail
