// The copy of one file, keeping its directory date and time.
#include <filesystem>
#include <vector>

#include "common/files/DirServices.h"
#include "common/files/ResultCodes.h"
#include "platform/dosfs/dosfs.h"

namespace files {
namespace {

constexpr std::size_t kCopyBlock = 16384;

// Two DOS names can reach one host file (two drives over one folder, an alias and its
// long name); creating the destination would then empty the source.
bool IsSameHostFile(const std::string& sourceHost, std::string_view dest) {
  std::string destHost;
  try {
    destHost = dosfs::ResolveExisting(dest);
  } catch (const dosfs::DosFault&) {
    return false;  // no such destination yet
  }
  std::error_code error;
  return std::filesystem::equivalent(sourceHost, destHost, error);
}

}  // namespace

int CopyFile(std::string_view source, std::string_view dest) {
  if (source.empty() || dest.empty()) return kFileNotFound;
  try {
    dosfs::File in(source, dosfs::OpenMode::Read);
    dosfs::DateTime stamp = dosfs::GetFileTime(source);
    if (IsSameHostFile(in.HostPath(), dest)) return kSameFile;
    dosfs::File out(dest, dosfs::OpenMode::Write);
    std::vector<char> block(kCopyBlock);
    for (;;) {
      std::size_t got = in.Read(block.data(), block.size());
      if (got > 0) out.Write(std::string_view(block.data(), got));
      if (got < block.size()) break;
    }
    in.Close();
    out.Close();
    dosfs::SetFileTime(dest, stamp);
  } catch (const dosfs::DosFault& fault) {
    return ResultCodeForFault(fault);
  }
  return kOk;
}

}  // namespace files
