// The copy of one file, keeping its directory date and time.
#include <vector>

#include "platform/dosfs/HostFolders.h"
#include "platform/dosfs/dosfs.h"

namespace dosfs {
namespace {

// The copy passes one fixed block from a read handle to a write handle, then stamps the
// destination with the source's date.
constexpr std::size_t kCopyBlock = 16384;

bool IsSameHostFile(const std::string& sourceHost, std::string_view dest) {
  std::string destHost;
  try {
    destHost = ResolveExisting(dest);
  } catch (const DosFault&) {
    return false;  // no such destination yet
  }
  return SameHostEntry(sourceHost, destHost);
}

}  // namespace

bool CopyKeepingDate(std::string_view source, std::string_view dest) {
  File in(source, OpenMode::Read);
  // Opening for Write truncates, so a destination that is the source must be ruled out first.
  if (IsSameHostFile(in.HostPath(), dest)) return false;
  const DateTime stamp = GetFileTime(source);
  File out(dest, OpenMode::Write);
  std::vector<char> block(kCopyBlock);
  for (;;) {
    const std::size_t got = in.Read(block.data(), block.size());
    if (got > 0) out.Write(std::string_view(block.data(), got));
    // Read stops short only at the end of the file.
    if (got < block.size()) break;
  }
  in.Close();
  out.Close();
  // Set after Close, since writing renews the date.
  SetFileTime(dest, stamp);
  return true;
}

}  // namespace dosfs
