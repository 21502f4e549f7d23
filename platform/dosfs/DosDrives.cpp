// Drive letters mapped to host folders, the current drive and directory, and the
// resolution of DOS paths onto host paths without regard to case.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/dosfs/DosInternal.h"
#include "platform/dosfs/DosNames.h"

namespace dosfs {
namespace {

// A DOS path is split by Parse into a drive and components, a relative one starting from the
// drive's current directory. Each component is then looked up in its host folder, which builds the
// host path step by step; DriveOfHostPath and DosComponents go the opposite way. All of this rests
// on one shared table, filled from the environment on first use unless ConfigureDrives came
// earlier. Selecting a drive or changing the current drive's directory also moves the host
// process, so both views of the current directory agree.
struct Drive {
  std::string hostRoot;
  std::vector<std::string> current;  // DOS names of the current directory's components
};

// Slot 0 is A and slot 25 is Z; an empty slot is a drive that the map does not name.
struct DriveTable {
  std::array<std::optional<Drive>, 26> drives;
  char current = 'C';
  bool configured = false;
};

DriveTable& Table() {
  static DriveTable table;
  return table;
}

// The letter must be A to Z in either case, as another character would index outside the array;
// 'c' and 'C' both give slot 2.
std::optional<Drive>& DriveSlot(char letter) {
  return Table().drives[static_cast<std::size_t>(std::toupper(static_cast<unsigned char>(letter)) - 'A')];
}

bool IsDriveLetter(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; }

bool IsDirectoryOnHost(const std::string& host) {
  struct stat st{};
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Empty parts are dropped, so "/" gives no parts and "/a//b/" gives a and b.
std::vector<std::string> SplitHost(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// Looks each component up in the folder found for the one before it, so the result carries the
// host's own spellings. A component without a match raises kPathNotFound.
std::string HostOfComponents(char drive, const std::vector<std::string>& components) {
  std::string host = detail::DriveRoot(drive);
  for (const std::string& component : components) {
    const std::string name = detail::FindInDirectory(host, component);
    if (name.empty()) throw DosFault(kPathNotFound, "path not found: " + component);
    host = detail::JoinHost(host, name);
  }
  return host;
}

// The drive whose root is the longest prefix of the host path, and the rest of it.
std::optional<std::pair<char, std::vector<std::string>>> DriveOfHostPath(const std::string& host) {
  const std::vector<std::string> parts = SplitHost(host);
  std::optional<std::pair<char, std::vector<std::string>>> best;
  std::size_t bestLength = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::optional<Drive>& drive = DriveSlot(letter);
    if (!drive) continue;
    const std::vector<std::string> root = SplitHost(drive->hostRoot);
    // Whole components are compared, so a root /home does not claim /homes/x.
    if (root.size() > parts.size() || !std::equal(root.begin(), root.end(), parts.begin())) continue;
    // The longest root wins: with C=/ and D=/home, /home/x belongs to D with x left over. Among
    // equal roots the earlier letter stays. The test of best matters because a root of "/" has
    // length 0, the same as the initial bestLength.
    if (best && root.size() <= bestLength) continue;
    bestLength = root.size();
    best = {letter, std::vector<std::string>(parts.begin() + static_cast<std::ptrdiff_t>(root.size()), parts.end())};
  }
  return best;
}

// The DOS names of host components below a drive's root.
std::vector<std::string> DosComponents(char drive, const std::vector<std::string>& hostParts) {
  std::vector<std::string> dos;
  std::string host = detail::DriveRoot(drive);
  for (const std::string& part : hostParts) {
    std::string name;
    // A name already in 8.3 form needs only capitals; for another one the alias has to be sought
    // in the folder's listing.
    if (names::IsValid83(part)) {
      name = names::Upper(part);
    } else {
      DIR* dir = ::opendir(host.c_str());
      if (!dir) detail::ThrowErrno(errno, host, "cannot list");
      std::vector<std::string> entries;
      while (const dirent* entry = ::readdir(dir)) entries.emplace_back(entry->d_name);
      ::closedir(dir);
      for (const names::HostName& known : names::DosNamesOf(entries))
        if (known.host == part) name = known.dos;
      if (name.empty()) throw DosFault(kPathNotFound, "no DOS name for " + part);
    }
    dos.push_back(name);
    // The walk continues with the host name, while dos collects the DOS name.
    host = detail::JoinHost(host, part);
  }
  return dos;
}

// Only the current drive's directory is mirrored in the host process; the other drives'
// directories live in the table alone.
void FollowOnHost(char drive) {
  if (drive != Table().current) return;
  const std::string host = HostOfComponents(drive, DriveSlot(drive)->current);
  if (::chdir(host.c_str()) != 0) detail::ThrowErrno(errno, CurrentDir(drive), "cannot change to");
}

}  // namespace

namespace detail {

void EnsureConfigured() {
  if (!Table().configured) ConfigureFromEnvironment();
}

std::string DriveRoot(char drive) {
  EnsureConfigured();
  const std::optional<Drive>& slot = DriveSlot(drive);
  if (!slot) throw DosFault(kPathNotFound, std::string("no drive ") + drive + ":");
  return slot->hostRoot;
}

std::string JoinHost(const std::string& dir, const std::string& name) {
  // The root "/" already ends in a slash, and dir must not be empty.
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

DosPath Parse(std::string_view text) {
  EnsureConfigured();
  DosPath path;
  path.drive = Table().current;
  if (text.size() >= 2 && text[1] == ':' && IsDriveLetter(text[0])) {
    path.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    text.remove_prefix(2);
  }
  const std::optional<Drive>& drive = DriveSlot(path.drive);
  if (!drive) throw DosFault(kPathNotFound, std::string("no drive ") + path.drive + ":");
  const bool absolute = !text.empty() && (text[0] == '\\' || text[0] == '/');
  // With \BAR current on C, "C:FOO" gives BAR, FOO, while "C:\FOO" gives FOO alone.
  if (!absolute) path.components = drive->current;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    // Resolved on the component list, without looking at the host: "A\..\B" drops A even if no
    // such folder exists. Going above the root is a fault.
    if (part == "..") {
      if (path.components.empty()) throw DosFault(kPathNotFound, "above the root: " + std::string(text));
      path.components.pop_back();
    } else if (!part.empty() && part != ".") {
      path.components.emplace_back(part);
    }
    start = end + 1;
  }
  return path;
}

// Gives the host name that stands for one DOS component. The result is empty when nothing matches
// or the folder cannot be listed; HostOfComponents and ResolveExisting turn that into a fault,
// ResolveForCreate into a new name.
std::string FindInDirectory(const std::string& hostDir, std::string_view component) {
  // The spellings the programs use first, then a listing for any case or an alias.
  const std::string asGiven(component);
  for (const std::string& spelling : {asGiven, names::Upper(component)}) {
    struct stat st{};
    // lstat looks at the entry itself, so a symbolic link counts as present even when its target
    // is missing.
    if (::lstat(JoinHost(hostDir, spelling).c_str(), &st) == 0) return spelling;
  }
  DIR* dir = ::opendir(hostDir.c_str());
  if (!dir) return {};
  std::vector<std::string> entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") entries.push_back(name);
  }
  ::closedir(dir);
  const std::string wanted = names::Upper(component);
  // Real 8.3 names are tried before aliases, so an alias cannot hide a file that bears the name
  // itself.
  for (const std::string& name : entries)
    if (names::IsValid83(name) && names::Upper(name) == wanted) return name;
  for (const names::HostName& known : names::DosNamesOf(entries))
    if (known.dos == wanted) return known.host;
  return {};
}

// Resolves all but the last component, which is not looked up and so may be missing. A path to the
// root gives the root.
std::string ResolveDirectory(const DosPath& path) {
  std::vector<std::string> dirs = path.components;
  if (!dirs.empty()) dirs.pop_back();
  const std::string host = HostOfComponents(path.drive, dirs);
  if (!IsDirectoryOnHost(host)) throw DosFault(kPathNotFound, "not a directory: " + host);
  return host;
}

void ThrowErrno(int err, std::string_view dosPath, std::string_view what) {
  throw DosFault(FaultCodeForErrno(err),
                 std::string(what) + " " + std::string(dosPath) + ": " + std::strerror(err));
}

}  // namespace detail

void ConfigureDrives(std::string_view map) {
  // Built aside and moved in once the map has been read, so a faulty entry leaves the former table
  // in force.
  DriveTable table;
  // Must be set before the table goes live: DosComponents below reaches EnsureConfigured through
  // DriveRoot, which would otherwise begin configuring again.
  table.configured = true;
  std::size_t start = 0;
  while (start < map.size()) {
    std::size_t comma = map.find(',', start);
    if (comma == std::string_view::npos) comma = map.size();
    const std::string_view entry = map.substr(start, comma - start);
    start = comma + 1;
    if (entry.empty()) continue;
    if (entry.size() < 3 || !IsDriveLetter(entry[0]) || entry[1] != '=' || entry[2] != '/')
      throw DosFault(kBadFileName, "drive map entry must read L=/folder: " + std::string(entry));
    // Trailing slashes go, but a lone "/" stays, since JoinHost needs a root that is not empty.
    std::string root(entry.substr(2));
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // A letter named twice keeps its last folder.
    table.drives[static_cast<std::size_t>(std::toupper(static_cast<unsigned char>(entry[0])) - 'A')] =
        Drive{root, {}};
  }
  // The starting drive is the first mapped one from C to Z, then A or B; it holds unless the host
  // directory below lies on a mapped drive.
  const char first = [&] {
    for (char letter = 'C'; letter <= 'Z'; ++letter)
      if (table.drives[static_cast<std::size_t>(letter - 'A')]) return letter;
    for (char letter = 'A'; letter < 'C'; ++letter)
      if (table.drives[static_cast<std::size_t>(letter - 'A')]) return letter;
    return '\0';
  }();
  if (!first) throw DosFault(kBadFileName, "the drive map names no drive");
  table.current = first;
  Table() = std::move(table);

  // The current directory is where the host process stands, when a drive holds it.
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd)) {
    if (const auto found = DriveOfHostPath(cwd)) {
      Table().current = found->first;
      DriveSlot(found->first)->current = DosComponents(found->first, found->second);
    }
  }
}

void ConfigureFromEnvironment() {
  const char* map = std::getenv("ZEK_DRIVES");
  // With the variable unset or empty, drive C is the whole host file system.
  ConfigureDrives(map && *map ? map : "C=/");
}

bool DriveExists(char letter) {
  detail::EnsureConfigured();
  return IsDriveLetter(letter) && DriveSlot(letter).has_value();
}

char CurrentDrive() {
  detail::EnsureConfigured();
  return Table().current;
}

bool SelectDrive(char letter) {
  if (!DriveExists(letter)) return false;
  // The table changes first, because FollowOnHost acts only on the current drive.
  Table().current = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  FollowOnHost(Table().current);
  return true;
}

// A zero drive means the current one. The root gives "\", deeper directories "\A\B", and an
// unmapped drive an empty text.
std::string CurrentDir(char drive) {
  detail::EnsureConfigured();
  const char letter = drive ? drive : Table().current;
  if (!DriveExists(letter)) return {};
  std::string text;
  for (const std::string& component : DriveSlot(letter)->current) text += "\\" + component;
  return text.empty() ? "\\" : text;
}

void ChangeDir(std::string_view dosPath) {
  const detail::DosPath path = detail::Parse(dosPath);
  const std::string host = HostOfComponents(path.drive, path.components);
  if (!IsDirectoryOnHost(host)) throw DosFault(kPathNotFound, "not a directory: " + std::string(dosPath));
  const auto found = DriveOfHostPath(host);
  // Names are taken back from the host path, so an alias or odd case is stored in its DOS form. If
  // a longer root claims the folder, the typed components stay: with C=/ and D=/home, "C:\HOME" is
  // found on D, yet C must keep HOME.
  DriveSlot(path.drive)->current =
      found && found->first == path.drive ? DosComponents(path.drive, found->second) : path.components;
  FollowOnHost(path.drive);
}

void MakeDir(std::string_view dosPath) {
  const std::string host = ResolveForCreate(dosPath);
  // An existing name is reported as kPathFileAccess here, not as kFileExists.
  if (::mkdir(host.c_str(), 0777) != 0) detail::ThrowErrno(errno == EEXIST ? EACCES : errno, dosPath, "cannot make directory");
}

std::string HostToDos(const std::string& hostPath) {
  detail::EnsureConfigured();
  char resolved[PATH_MAX];
  // Links and relative parts are resolved first, as drive roots are matched against the path's
  // text; if that fails, the path is used as given.
  const std::string host = ::realpath(hostPath.c_str(), resolved) ? std::string(resolved) : hostPath;
  const auto found = DriveOfHostPath(host);
  if (!found) throw DosFault(kPathNotFound, "on no drive: " + hostPath);
  std::string text = std::string(1, found->first) + ":";
  const std::vector<std::string> dos = DosComponents(found->first, found->second);
  for (const std::string& component : dos) text += "\\" + component;
  // A drive's root needs its backslash ("C:\"), as "C:" alone would mean the current directory.
  return dos.empty() ? text + "\\" : text;
}

std::string ResolveExisting(std::string_view dosPath) {
  const detail::DosPath path = detail::Parse(dosPath);
  const std::string dir = detail::ResolveDirectory(path);
  // The root has no name to look up, so it is its own answer.
  if (path.components.empty()) return dir;
  const std::string name = detail::FindInDirectory(dir, path.components.back());
  if (name.empty()) throw DosFault(kFileNotFound, "file not found: " + std::string(dosPath));
  return detail::JoinHost(dir, name);
}

std::string ResolveForCreate(std::string_view dosPath) {
  const detail::DosPath path = detail::Parse(dosPath);
  if (path.components.empty()) throw DosFault(kBadFileName, "no file name: " + std::string(dosPath));
  const std::string dir = detail::ResolveDirectory(path);
  const std::string existing = detail::FindInDirectory(dir, path.components.back());
  // An entry that matches in another case is reused: creating README.TXT beside Readme.txt gives
  // the path of Readme.txt, not a second file. A new name keeps the caller's case.
  return detail::JoinHost(dir, existing.empty() ? path.components.back() : existing);
}

int FaultCodeForErrno(int err) {
  switch (err) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EIO: return kDiskMediaError;
    case ENXIO:
    case ENODEV: return kDiskNotReady;
    case EEXIST: return kFileExists;
    case ENAMETOOLONG: return kBadFileName;
    // Includes EACCES, which MakeDir and Delete pass on purpose.
    default: return kPathFileAccess;
  }
}

}  // namespace dosfs
