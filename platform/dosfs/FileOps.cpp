// Whole-file operations: existence, delete, rename, make a folder, and reading or
// writing a file in one call.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dosfs/FolderListing.h"
#include "platform/dosfs/HostFault.h"
#include "platform/dosfs/dosfs.h"

namespace dosfs {

// Opening is the test, so a folder, or a file that may not be read, counts as absent.
bool Exists(std::string_view dosPath) noexcept {
  try {
    File file(dosPath, OpenMode::Read);
    return true;
  } catch (const std::exception&) {
    return false;  // an existence test answers, it does not fail
  }
}

bool IsWritableFolder(std::string_view dosDir) noexcept {
  try {
    while (dosDir.size() > 1 && dosDir.back() == '\\' && dosDir[dosDir.size() - 2] != ':')
      dosDir.remove_suffix(1);
    return access(ResolveExisting(dosDir.empty() ? "." : dosDir).c_str(), W_OK) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

void Delete(std::string_view dosPath) {
  const std::string hostPath = ResolveExisting(dosPath);
  if (unlink(hostPath.c_str()) != 0) throw detail::HostFault(errno, dosPath, hostPath);
  detail::ForgetListingOfParent(hostPath);
}

// As on DOS, a rename never replaces an existing file.
void Rename(std::string_view from, std::string_view to) {
  const std::string source = ResolveExisting(from);
  const std::string target = ResolveForCreate(to);
  // Renaming a file to itself is no error, and has to return before the check below, which would
  // find the file itself.
  if (target == source) return;
  struct stat st;
  // rename(2) would replace an existing file silently, so an entry at the target, even a link that
  // leads nowhere, is refused beforehand.
  if (lstat(target.c_str(), &st) == 0) throw detail::HostFault(EEXIST, to, target);
  if (std::rename(source.c_str(), target.c_str()) != 0) {
    throw detail::HostFault(errno, from, source);
  }
  detail::ForgetListingOfParent(source);
  detail::ForgetListingOfParent(target);
}

void MakeDir(std::string_view dosPath) {
  const std::string hostPath = ResolveForCreate(dosPath);
  if (mkdir(hostPath.c_str(), 0777) != 0) throw detail::HostFault(errno, dosPath, hostPath);
  detail::ForgetListingOfParent(hostPath);
}

std::string ReadWholeFile(std::string_view dosPath) {
  constexpr std::size_t kBlock = 64 * 1024;
  File file(dosPath, OpenMode::Read);
  std::string bytes;
  std::size_t got = 0;
  do {
    const std::size_t start = bytes.size();
    bytes.resize(start + kBlock);
    // Read comes short only at the end of the file, so a full block means more may follow. 100000
    // bytes arrive as 65536 and 34464; a file of exactly 65536 takes a second read, which returns
    // 0.
    got = file.Read(bytes.data() + start, kBlock);
    bytes.resize(start + got);
  } while (got == kBlock);
  file.Close();
  return bytes;
}

void WriteWholeFile(std::string_view dosPath, std::string_view bytes) {
  File file(dosPath, OpenMode::Write);
  file.Write(bytes);
  // Closed by hand so that a failure to close is raised; the destructor would drop it.
  file.Close();
}

void AppendToFile(std::string_view dosPath, std::string_view bytes) {
  File file(dosPath, OpenMode::Append);
  file.Write(bytes);
  file.Close();
}

}  // namespace dosfs
