// Path resolution. ".." is applied to the host names already walked, so no path
// leaves its drive's root; the host never sees a ".." of ours.
#include "platform/dosfs/PathWalk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/dosfs/HostFault.h"
#include "platform/dosfs/ShortNames.h"
#include "platform/dosfs/dosfs.h"

namespace dosfs::detail {
namespace {

std::vector<std::string> SplitComponents(std::string_view rest) {
  std::vector<std::string> parts;
  while (!rest.empty()) {
    std::size_t cut = rest.find_first_of("\\/");
    if (cut != 0) parts.emplace_back(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  return parts;
}

DIR* OpenHostDir(const std::string& hostDir, std::string_view dosPath) {
  DIR* dir = opendir(hostDir.c_str());
  if (dir == nullptr) {
    const int err = errno;
    throw DosFault(err == ENOENT ? kPathNotFound : FaultCodeForErrno(err),
                   FaultMessage(dosPath, err));
  }
  return dir;
}

// name equals the upper-case wanted but for the case of ASCII letters.
bool SameButForCase(std::string_view name, std::string_view wanted) {
  if (name.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != wanted[i]) return false;
  }
  return true;
}

// The first host name in byte order that equals wanted but for case, in one pass
// over the folder: no listing to sort, as this runs for every name the programs
// spell in another case than the host.
std::optional<std::string> FirstCaseBlindMatch(const std::string& hostDir,
                                               const std::string& wanted,
                                               std::string_view dosPath) {
  DIR* dir = OpenHostDir(hostDir, dosPath);
  std::optional<std::string> best;
  errno = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != ".." && SameButForCase(name, wanted) && (!best || name < *best)) {
      best = std::string(name);
    }
    errno = 0;
  }
  const int err = errno;
  closedir(dir);
  if (err != 0) throw DosFault(FaultCodeForErrno(err), FaultMessage(dosPath, err));
  return best;
}

// The host name that a DOS component stands for in hostDir: the name itself, a
// name equal to it but for case, or the name whose alias it is.
std::optional<std::string> FindHostName(const std::string& hostDir, const std::string& component,
                                        std::string_view dosPath) {
  struct stat st;
  if (lstat(JoinHost(hostDir, component).c_str(), &st) == 0) return component;
  const std::string wanted = UpperAscii(component);
  if (std::optional<std::string> name = FirstCaseBlindMatch(hostDir, wanted, dosPath)) return name;
  // Every alias holds a "~": without one there is no alias to look for.
  if (wanted.find('~') == std::string::npos) return std::nullopt;
  std::vector<std::string> names = ListHostDir(hostDir, dosPath);
  std::vector<std::string> dosNames = DosNamesOf(names);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (dosNames[i] == wanted) return names[i];
  }
  return std::nullopt;
}

std::string DosNameIn(const std::string& hostDir, const std::string& hostName) {
  // An upper-case 8.3 name sorts first among the names that differ from it only in
  // case, so it keeps its name; any other may have had to take an alias.
  if (IsShortName(hostName) && UpperAscii(hostName) == hostName) return hostName;
  std::vector<std::string> names = ListHostDir(hostDir, hostName);
  auto found = std::lower_bound(names.begin(), names.end(), hostName);
  if (found == names.end() || *found != hostName) {
    throw HostFault(ENOENT, hostName, JoinHost(hostDir, hostName));
  }
  return DosNamesOf(names)[static_cast<std::size_t>(found - names.begin())];
}

}  // namespace

Location Walk(std::string_view dosPath, WalkMode mode) {
  if (const std::size_t nul = dosPath.find('\0'); nul != std::string_view::npos) {
    // The message's text would end at the NUL: it names the path only up to there.
    throw DosFault(kBadFileName, std::string(dosPath.substr(0, nul)) + ": a NUL in the name");
  }
  std::string_view rest = dosPath;
  Location location{CurrentDriveLetter(), {}};
  if (rest.size() >= 2 && rest[1] == ':') {
    location.drive = UpperAscii(rest.substr(0, 1))[0];
    rest.remove_prefix(2);
  }
  const Drive* drive = FindDrive(location.drive);
  if (drive == nullptr) throw DosFault(kPathNotFound, std::string(dosPath) + ": no such drive");
  if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) location.parts = drive->currentDir;

  std::vector<std::string> components = SplitComponents(rest);
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string& component = components[i];
    const bool last = i + 1 == components.size();
    if (component == ".") continue;
    if (component == "..") {
      if (location.parts.empty()) {
        throw DosFault(kPathNotFound, std::string(dosPath) + ": above the root");
      }
      location.parts.pop_back();
      continue;
    }
    std::optional<std::string> hostName =
        FindHostName(HostPathOf(*drive, location.parts), component, dosPath);
    if (hostName) {
      location.parts.push_back(*hostName);
    } else if (last && mode == WalkMode::MayBeNew) {
      location.parts.push_back(component);
    } else {
      const int code = last && mode == WalkMode::Existing ? kFileNotFound : kPathNotFound;
      throw DosFault(code, FaultMessage(dosPath, ENOENT));
    }
  }
  if (mode == WalkMode::Directory) {
    std::string hostPath = HostPathOf(*drive, location.parts);
    struct stat st;
    if (stat(hostPath.c_str(), &st) != 0) throw HostFault(errno, dosPath, hostPath);
    if (!S_ISDIR(st.st_mode)) throw DosFault(kPathNotFound, FaultMessage(dosPath, ENOTDIR));
  }
  return location;
}

std::string HostPathOf(const Location& location) {
  return HostPathOf(*FindDrive(location.drive), location.parts);
}

std::vector<std::string> ListHostDir(const std::string& hostDir, std::string_view dosPath) {
  DIR* dir = OpenHostDir(hostDir, dosPath);
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
    errno = 0;
  }
  const int err = errno;
  closedir(dir);
  if (err != 0) throw DosFault(FaultCodeForErrno(err), FaultMessage(dosPath, err));
  std::sort(names.begin(), names.end());
  return names;
}

std::string DosFormOf(const Drive& drive, const std::vector<std::string>& parts) {
  std::string dosForm;
  std::vector<std::string> walked;
  for (const std::string& part : parts) {
    if (!walked.empty()) dosForm += '\\';
    dosForm += DosNameIn(HostPathOf(drive, walked), part);
    walked.push_back(part);
  }
  return dosForm;
}

}  // namespace dosfs::detail
