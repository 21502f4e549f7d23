// Directory listings as DOS shows them, and the directory date and time of files.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/dosfs/DosInternal.h"
#include "platform/dosfs/DosNames.h"

namespace dosfs {
namespace {

// Turns host folder entries into DOS directory entries and converts file times between host
// seconds and DOS dates. Search reads a host folder, gives its names DOS forms, filters them by
// the pattern and builds each result through EntryOf. FromTimeT supplies local time to both
// EntryOf and GetFileTime, while SetFileTime goes the other way through mktime.
DateTime FromTimeT(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  if (tm.tm_year + 1900 < 1980) return DateTime{};
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec / 2 * 2};
}

DirEntry EntryOf(const std::string& dosName, const std::string& host, const std::string& hostName,
                 const struct stat& st) {
  DirEntry entry;
  entry.name = dosName;
  if (S_ISDIR(st.st_mode))
    entry.attr = kAttrDirectory;
  else
    entry.attr = kAttrArchive;
  if (!hostName.empty() && hostName[0] == '.' && hostName != "." && hostName != "..")
    entry.attr |= kAttrHidden;
  // Asks the host whether this process may write, so the same file can list as read-only for one
  // user and not for another.
  if (::access(host.c_str(), W_OK) != 0) entry.attr |= kAttrReadOnly;
  const DateTime dt = FromTimeT(st.st_mtime);
  entry.date = PackDate(dt);
  entry.time = PackTime(dt);
  // The size field has 32 bits, so a 5 GiB file lists as 4294967295 instead of wrapping round to 1
  // GiB.
  entry.size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint32_t>(std::min<off_t>(st.st_size, 0xffffffff));
  return entry;
}

}  // namespace

std::vector<DirEntry> Search(std::string_view dosSpec) {
  const detail::DosPath path = detail::Parse(dosSpec);
  const std::string dirHost = detail::ResolveDirectory(path);
  const std::string pattern = path.components.empty() ? "*.*" : path.components.back();

  DIR* dir = ::opendir(dirHost.c_str());
  if (!dir) detail::ThrowErrno(errno == ENOENT ? ENOTDIR : errno, dosSpec, "cannot list");
  std::vector<std::string> hostNames;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") hostNames.push_back(name);
  }
  ::closedir(dir);

  std::vector<DirEntry> found;
  // The last component is the pattern, so "C:\*.*" has one component and lists the root, which
  // shows no "." or "..".
  const bool root = path.components.size() <= 1;
  if (!root) {
    for (const char* special : {".", ".."}) {
      struct stat st{};
      const std::string host = detail::JoinHost(dirHost, special);
      if (WildcardMatch(pattern, special) && ::stat(host.c_str(), &st) == 0)
        found.push_back(EntryOf(special, host, special, st));
    }
  }
  // The whole folder is named before filtering, because an alias number depends on the other names
  // present and must not change with the pattern.
  for (const names::HostName& name : names::DosNamesOf(std::move(hostNames))) {
    if (!WildcardMatch(pattern, name.dos)) continue;
    const std::string host = detail::JoinHost(dirHost, name.host);
    struct stat st{};
    if (::stat(host.c_str(), &st) != 0) continue;  // a dangling link lists as nothing
    found.push_back(EntryOf(name.dos, host, name.host, st));
  }
  return found;
}

// Seven bits of year, four of month, five of day: 2024-03-15 gives 44 << 9 | 3 << 5 | 15 = 22639.
// The year must be 1980 to 2107 to fit.
std::uint16_t PackDate(const DateTime& dt) {
  return static_cast<std::uint16_t>(((dt.year - 1980) << 9) | (dt.month << 5) | dt.day);
}

// Seconds are halved to fit five bits: 13:45:30 gives 13 << 11 | 45 << 5 | 15 = 28079.
std::uint16_t PackTime(const DateTime& dt) {
  return static_cast<std::uint16_t>((dt.hour << 11) | (dt.minute << 5) | (dt.second / 2));
}

DateTime Unpack(std::uint16_t date, std::uint16_t time) {
  return {1980 + (date >> 9), (date >> 5) & 15, date & 31, time >> 11, (time >> 5) & 63, (time & 31) * 2};
}

DateTime GetFileTime(std::string_view dosPath) {
  const std::string host = ResolveExisting(dosPath);
  struct stat st{};
  if (::stat(host.c_str(), &st) != 0) detail::ThrowErrno(errno, dosPath, "cannot read the date of");
  return FromTimeT(st.st_mtime);
}

void SetFileTime(std::string_view dosPath, const DateTime& dt) {
  const std::string host = ResolveExisting(dosPath);
  std::tm tm{};
  tm.tm_year = dt.year - 1900;
  tm.tm_mon = dt.month - 1;
  tm.tm_mday = dt.day;
  tm.tm_hour = dt.hour;
  tm.tm_min = dt.minute;
  tm.tm_sec = dt.second;
  // A negative value makes mktime work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  // The first slot is the access time, which stays as it was.
  const struct timespec times[2] = {{0, UTIME_OMIT}, {std::mktime(&tm), 0}};
  if (::utimensat(AT_FDCWD, host.c_str(), times, 0) != 0)
    detail::ThrowErrno(errno, dosPath, "cannot set the date of");
}

}  // namespace dosfs
