// The running program's folder from /proc, and entries compared by device and inode.
#include "platform/dosfs/HostFolders.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dosfs/HostSteps.h"

namespace dosfs {

// Both questions go to the kernel rather than to path text, and a failed call gives an empty or
// false answer instead of a fault.
std::optional<std::string> RunningProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // readlink cuts a long target without an error, so a full buffer counts as unknown.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return std::nullopt;
  return HostParentDir(std::string(path, static_cast<std::size_t>(length)));
}

bool SameHostEntry(const std::string& a, const std::string& b) noexcept {
  struct stat first;
  struct stat second;
  if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace dosfs
