// The table from host errno values to DOS fault codes, and the faults built from it.
#include "platform/dosfs/HostFault.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/dosfs/HostSteps.h"

namespace dosfs {
namespace {

// A failed host call becomes the fault a DOS caller sees: the errno is looked up here, the text
// comes from the system's own message, and a missing entry is checked against its folder.
constexpr std::pair<int, int> kErrnoFaults[] = {
    {ENOENT, kFileNotFound},      {ENOTDIR, kPathNotFound}, {EACCES, kPathFileAccess},
    {EPERM, kPathFileAccess},     {EROFS, kPathFileAccess}, {ENOSPC, kDiskFull},
    {EDQUOT, kDiskFull},          {EFBIG, kDiskFull},       {EIO, kDiskMediaError},
    {ENXIO, kDiskNotReady},       {ENODEV, kDiskNotReady},  {EEXIST, kFileExists},
    {ENAMETOOLONG, kBadFileName},
};

bool IsHostDirectory(const std::string& hostPath) {
  struct stat st;
  return stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int FaultCodeForErrno(int err) {
  for (const auto& [hostErr, code] : kErrnoFaults) {
    if (hostErr == err) return code;
  }
  // An errno outside the table, ELOOP for one, still gets a code: the general access fault.
  return kPathFileAccess;
}

namespace detail {

std::string FaultMessage(std::string_view dosPath, int err) {
  return std::string(dosPath) + ": " + std::system_category().message(err);
}

DosFault HostFault(int err, std::string_view dosPath, const std::string& hostPath) {
  int code = FaultCodeForErrno(err);
  // ENOENT does not say which part is missing: for /a/b/c.txt the code becomes kPathNotFound when
  // /a/b is no directory.
  if (err == ENOENT && !IsHostDirectory(HostParentDir(hostPath))) code = kPathNotFound;
  return DosFault(code, FaultMessage(dosPath, err));
}

}  // namespace detail
}  // namespace dosfs
