// What the dosfs sources share: parsed DOS paths and host error reporting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfs/dosfs.h"

namespace dosfs::detail {

// A DOS path made absolute: its drive and its components below the root, with "."
// and ".." worked out. Throws kPathNotFound for an unmapped drive or ".." above the root.
struct DosPath {
  char drive = 'C';
  std::vector<std::string> components;
};
DosPath Parse(std::string_view dosPath);
std::string DriveRoot(char drive);
// The host folder of the path's directory (all components but the last), resolved.
std::string ResolveDirectory(const DosPath& path);
// The host name in hostDir that a DOS component names (any case, or its alias); empty
// when there is none.
std::string FindInDirectory(const std::string& hostDir, std::string_view component);
std::string JoinHost(const std::string& dir, const std::string& name);

[[noreturn]] void ThrowErrno(int err, std::string_view dosPath, std::string_view what);
void EnsureConfigured();

}  // namespace dosfs::detail
