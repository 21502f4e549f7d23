// Directory searches: the entries of one folder whose DOS names match a wildcard
// pattern, with the attributes, date, time and size DOS shows for them. Entries come
// sorted by host name, "." and ".." first, so a listing is the same every time.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/dosfs/DosTime.h"
#include "platform/dosfs/FolderListing.h"
#include "platform/dosfs/HostFault.h"
#include "platform/dosfs/PathWalk.h"
#include "platform/dosfs/dosfs.h"

namespace dosfs {
namespace {

// Fifos, sockets and devices count as system entries: searches skip them unless asked.
std::uint8_t AttrOf(const struct stat& st, const std::string& hostName,
                    const std::string& hostPath) {
  std::uint8_t attr = 0;
  if (S_ISDIR(st.st_mode)) {
    attr = kAttrDirectory;
  } else if (S_ISREG(st.st_mode)) {
    attr = kAttrArchive;
    if (access(hostPath.c_str(), W_OK) != 0) attr |= kAttrReadOnly;
  } else {
    attr = kAttrSystem;
  }
  if (hostName.size() > 1 && hostName[0] == '.') attr |= kAttrHidden;
  return attr;
}

DirEntry EntryOf(std::string dosName, const struct stat& st, std::uint8_t attr) {
  DirEntry entry;
  entry.name = std::move(dosName);
  entry.attr = attr;
  const DateTime stamp = detail::DosTimeOf(st.st_mtime);
  entry.date = PackDate(stamp);
  entry.time = PackTime(stamp);
  if (S_ISREG(st.st_mode)) {
    constexpr auto kMaxSize = std::numeric_limits<std::uint32_t>::max();
    entry.size = st.st_size > static_cast<off_t>(kMaxSize) ? kMaxSize
                                                           : static_cast<std::uint32_t>(st.st_size);
  }
  return entry;
}

struct SplitSpec {
  std::string_view directory;
  std::string_view pattern;
};

SplitSpec SplitAtLastComponent(std::string_view spec) {
  std::size_t cut = spec.find_last_of("\\/");
  if (cut != std::string_view::npos) return {spec.substr(0, cut + 1), spec.substr(cut + 1)};
  if (spec.size() >= 2 && spec[1] == ':') return {spec.substr(0, 2), spec.substr(2)};
  return {{}, spec};
}

}  // namespace

std::vector<DirEntry> Search(std::string_view dosSpec) {
  const SplitSpec split = SplitAtLastComponent(dosSpec);
  const detail::Location folder = detail::Walk(split.directory, detail::WalkMode::Directory);
  std::vector<DirEntry> entries;
  if (split.pattern.empty()) return entries;

  const std::string hostDir = detail::HostPathOf(folder);
  const auto StatOrThrow = [&](const std::string& hostPath, struct stat& st) {
    if (stat(hostPath.c_str(), &st) != 0) throw detail::HostFault(errno, dosSpec, hostPath);
  };
  if (!folder.parts.empty()) {
    detail::Location parent = folder;
    parent.parts.pop_back();
    for (const auto& [name, location] : {std::pair{".", folder}, std::pair{"..", parent}}) {
      if (!WildcardMatch(split.pattern, name)) continue;
      struct stat st;
      StatOrThrow(detail::HostPathOf(location), st);
      entries.push_back(EntryOf(name, st, kAttrDirectory));
    }
  }

  const std::shared_ptr<detail::FolderListing> listing = detail::ListFolder(hostDir, dosSpec);
  const std::vector<std::string>& hostNames = listing->names;
  const std::vector<std::string>& dosNames = detail::DosNames(*listing);
  for (std::size_t i = 0; i < hostNames.size(); ++i) {
    if (!WildcardMatch(split.pattern, dosNames[i])) continue;
    const std::string hostPath = detail::JoinHost(hostDir, hostNames[i]);
    struct stat st;
    if (stat(hostPath.c_str(), &st) != 0) {
      // A dangling link, or an entry removed since the listing, is no entry at all.
      if (errno == ENOENT) continue;
      throw detail::HostFault(errno, dosSpec, hostPath);
    }
    entries.push_back(EntryOf(dosNames[i], st, AttrOf(st, hostNames[i], hostPath)));
  }
  return entries;
}

}  // namespace dosfs
