// Kept folders. A listing (or a name found by its spellings) is kept under the
// folder's identity (device and inode) with the modification time it was read at,
// and used again only while the folder shows that same time, so changes by other
// processes are seen. A folder's time only tells changes apart when they are further
// apart than the file system's clock step, so what was read within a safety margin
// of the folder's last change is used once and not kept.
#include "platform/dosfs/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <map>
#include <utility>

#include "platform/dosfs/HostFault.h"
#include "platform/dosfs/HostSteps.h"
#include "platform/dosfs/ShortNames.h"
#include "platform/dosfs/dosfs.h"
#include "platform/text/Ascii.h"

namespace dosfs::detail {
namespace {

constexpr std::size_t kKeptFolders = 64;
// Times with whole seconds only come from file systems that keep 1 or 2 s steps;
// the others record the kernel's clock tick, a few milliseconds at most.
constexpr std::int64_t kWholeSecondsMarginNs = 2'000'000'000;
constexpr std::int64_t kFineMarginNs = 20'000'000;

using FolderId = std::pair<dev_t, ino_t>;

// What is known of one folder at one modification time: its listing, or the host
// names found by trying the spellings of upper-case names.
struct KeptFolder {
  timespec mtime{};
  std::uint64_t lastUse = 0;
  std::shared_ptr<FolderListing> listing;
  std::unordered_map<std::string, std::string> spellings;
};

std::map<FolderId, KeptFolder>& Kept() {
  static std::map<FolderId, KeptFolder> kept;
  return kept;
}

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// True when any later change of the folder must give it another time: its last
// change lies further back than one step of the file system's clock.
bool SafeToKeep(const timespec& mtime, const timespec& readStart) {
  const std::int64_t margin = mtime.tv_nsec == 0 ? kWholeSecondsMarginNs : kFineMarginNs;
  return Nanoseconds(readStart) - Nanoseconds(mtime) > margin;
}

[[noreturn]] void ThrowUnlistable(int err, std::string_view dosPath) {
  throw DosFault(err == ENOENT ? kPathNotFound : FaultCodeForErrno(err),
                 FaultMessage(dosPath, err));
}

std::shared_ptr<FolderListing> ReadListing(const std::string& hostDir, std::string_view dosPath) {
  DIR* dir = opendir(hostDir.c_str());
  if (dir == nullptr) ThrowUnlistable(errno, dosPath);
  auto listing = std::make_shared<FolderListing>();
  errno = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") listing->names.emplace_back(name);
    errno = 0;
  }
  const int err = errno;
  closedir(dir);
  if (err != 0) throw DosFault(FaultCodeForErrno(err), FaultMessage(dosPath, err));
  std::sort(listing->names.begin(), listing->names.end());
  listing->firstByUpperCase.reserve(listing->names.size());
  for (std::size_t i = 0; i < listing->names.size(); ++i) {
    listing->firstByUpperCase.emplace(ascii::UpperCased(listing->names[i]), i);
  }
  return listing;
}

std::uint64_t NextUse() {
  static std::uint64_t uses = 0;
  return ++uses;
}

// The entry of a folder for its time mtime, made (or made anew when the folder has
// changed) as needed; beyond kKeptFolders the folder used longest ago makes room.
KeptFolder& KeepFolder(const FolderId& id, const timespec& mtime) {
  auto& kept = Kept();
  auto found = kept.find(id);
  if (found == kept.end() && kept.size() >= kKeptFolders) {
    kept.erase(std::min_element(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    }));
  }
  if (found == kept.end()) found = kept.emplace(id, KeptFolder{}).first;
  KeptFolder& folder = found->second;
  if (folder.lastUse == 0 || !SameTime(folder.mtime, mtime)) {
    folder = KeptFolder{};
    folder.mtime = mtime;
  }
  folder.lastUse = NextUse();
  return folder;
}

// The entry of the folder stat describes, while the folder still shows its time.
KeptFolder* StillKept(const struct stat& folder) {
  auto& kept = Kept();
  const auto found = kept.find(FolderId{folder.st_dev, folder.st_ino});
  if (found == kept.end() || !SameTime(found->second.mtime, folder.st_mtim)) return nullptr;
  found->second.lastUse = NextUse();
  return &found->second;
}

}  // namespace

std::shared_ptr<FolderListing> KeptListing(const struct stat& folder) {
  const KeptFolder* kept = StillKept(folder);
  return kept != nullptr ? kept->listing : nullptr;
}

std::optional<std::string> KeptSpelling(const struct stat& folder, const std::string& wanted) {
  const KeptFolder* kept = StillKept(folder);
  if (kept == nullptr) return std::nullopt;
  const auto found = kept->spellings.find(wanted);
  if (found == kept->spellings.end()) return std::nullopt;
  return found->second;
}

void KeepSpelling(const struct stat& folder, const timespec& lookedAt, const std::string& wanted,
                  const std::string& hostName) {
  if (!SafeToKeep(folder.st_mtim, lookedAt)) return;
  KeepFolder(FolderId{folder.st_dev, folder.st_ino}, folder.st_mtim).spellings[wanted] = hostName;
}

std::shared_ptr<FolderListing> ListFolder(const std::string& hostDir, std::string_view dosPath) {
  timespec readStart{};
  clock_gettime(CLOCK_REALTIME, &readStart);
  struct stat st;
  if (stat(hostDir.c_str(), &st) != 0) ThrowUnlistable(errno, dosPath);
  if (!S_ISDIR(st.st_mode)) ThrowUnlistable(ENOTDIR, dosPath);
  if (std::shared_ptr<FolderListing> kept = KeptListing(st)) return kept;
  std::shared_ptr<FolderListing> listing = ReadListing(hostDir, dosPath);
  const FolderId id{st.st_dev, st.st_ino};
  if (SafeToKeep(st.st_mtim, readStart)) {
    KeepFolder(id, st.st_mtim).listing = listing;
  } else {
    Kept().erase(id);
  }
  return listing;
}

const std::vector<std::string>& DosNames(FolderListing& listing) {
  if (!listing.dosNamesMade) {
    listing.dosNames = DosNamesOf(listing.names);
    listing.byDosName.reserve(listing.dosNames.size());
    for (std::size_t i = 0; i < listing.dosNames.size(); ++i) {
      listing.byDosName.emplace(listing.dosNames[i], i);
    }
    listing.dosNamesMade = true;
  }
  return listing.dosNames;
}

std::optional<std::size_t> FindDosName(FolderListing& listing, const std::string& dosName) {
  DosNames(listing);
  const auto found = listing.byDosName.find(dosName);
  if (found == listing.byDosName.end()) return std::nullopt;
  return found->second;
}

void ForgetListing(const std::string& hostDir) {
  struct stat st;
  if (stat(hostDir.c_str(), &st) == 0) Kept().erase(FolderId{st.st_dev, st.st_ino});
}

void ForgetListingOfParent(const std::string& hostPath) {
  ForgetListing(HostParentDir(hostPath));
}

}  // namespace dosfs::detail
