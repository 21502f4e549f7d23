// Drive letters mapped to host folders, the current drive and a current directory
// per drive. The map starts as "C=/" until ConfigureDrives is called.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/dosfs/DriveTable.h"
#include "platform/dosfs/HostFault.h"
#include "platform/dosfs/PathWalk.h"
#include "platform/dosfs/dosfs.h"
#include "platform/text/Ascii.h"

namespace dosfs {
namespace detail {
namespace {

// Parses a drive map into a table of 26 drives, keeps a current directory for each, and translates
// between host paths and drive-relative parts. BuildDriveState makes a complete state, which State
// holds for the whole process and the other functions reach through FindDrive. SelectDrive and
// ChangeDir keep the host's working directory in step with the current drive. HostToDos goes from
// a host path back to a DOS one by looking for the longest drive root that holds it.
constexpr std::string_view kDefaultMap = "C=/";

struct DriveState {
  // Indexed by letter, with A at 0. An unused letter stays in the array with mapped false.
  std::array<Drive, 26> drives;
  char current = 'C';
};

std::string_view Trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Drops trailing slashes but keeps "/" itself, so "/srv/dos/" becomes "/srv/dos". PartsBelow
// compares text and needs both its arguments in this form.
std::string NormalHostPath(const std::filesystem::path& path) {
  std::string normal = path.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

// A path that cannot be resolved, such as a folder that does not exist, is returned unchanged, so
// it does not stop the map from being built.
std::string RealPathOr(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : path;
}

[[noreturn]] void MalformedMap(std::string_view map, std::string_view why) {
  throw DosFault(kBadFileName, "ZEK_DRIVES \"" + std::string(map) + "\": " + std::string(why));
}

// The current drive is the one whose root holds the host's working directory (the
// longest such root); without one it is C:, or the first mapped drive, at its root.
void TakeHostWorkingDirectory(DriveState& state) {
  // This works on the state passed in and must not call State or FindDrive: on first use the
  // static object in State is still being built.
  std::error_code error;
  std::filesystem::path cwd = std::filesystem::current_path(error);
  std::size_t bestLength = 0;
  int best = -1;
  for (int i = 0; i < 26; ++i) {
    Drive& drive = state.drives[static_cast<std::size_t>(i)];
    if (!drive.mapped || error) continue;
    // The working directory may be spelt through a symbolic link or with links resolved, so both
    // forms of the root are tried.
    for (const std::string& root : {drive.root, drive.realRoot}) {
      auto parts = PartsBelow(root, NormalHostPath(cwd));
      // With "C=/,D=/home/dos" and a working directory of /home/dos/games, C matches with length
      // 1, then D wins with length 9 and the directory "games". On equal lengths the earlier
      // letter stays.
      if (parts && (best < 0 || root.size() > bestLength)) {
        best = i;
        bestLength = root.size();
        drive.currentDir = *parts;
      }
    }
  }
  if (best >= 0) {
    state.current = static_cast<char>('A' + best);
    // Shorter matches found on the way have already stored a directory in their drives; those
    // drives must start at their roots.
    for (int i = 0; i < 26; ++i) {
      if (i != best) state.drives[static_cast<std::size_t>(i)].currentDir.clear();
    }
    return;
  }
  state.current = 0;
  for (int i = 0; i < 26 && state.current == 0; ++i) {
    if (state.drives[static_cast<std::size_t>(i)].mapped)
      state.current = static_cast<char>('A' + i);
  }
  if (state.drives['C' - 'A'].mapped) state.current = 'C';
}

DriveState BuildDriveState(std::string_view map) {
  DriveState state;
  // A blank map counts as the default one, whereas a map of commas alone is an error, caught after
  // the loop.
  std::string_view rest = Trim(map).empty() ? kDefaultMap : map;
  bool any = false;
  while (!rest.empty()) {
    std::size_t comma = rest.find(',');
    std::string_view item = Trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (item.empty()) continue;
    // The size test comes first because the others read the first three characters. Spaces around
    // the whole entry are trimmed, but "C = /srv" is refused.
    if (item.size() < 3 || !ascii::IsLetter(item[0]) || item[1] != '=' || item[2] != '/') {
      MalformedMap(map, "each entry is a letter, \"=\" and an absolute host folder");
    }
    Drive& drive = state.drives[static_cast<std::size_t>(ascii::ToUpper(item[0]) - 'A')];
    if (drive.mapped) MalformedMap(map, "a drive letter is mapped twice");
    drive.mapped = true;
    drive.root = NormalHostPath(std::string(item.substr(2)));
    drive.realRoot = RealPathOr(drive.root);
    any = true;
  }
  if (!any) MalformedMap(map, "no drive is mapped");
  TakeHostWorkingDirectory(state);
  return state;
}

// Built from the default map on first use, so the layer works before any configuration; the
// environment is read only by ConfigureFromEnvironment.
DriveState& State() {
  static DriveState state = BuildDriveState(kDefaultMap);
  return state;
}

}  // namespace

// The pointer leads into the process-wide table, so changes through it last, and ConfigureDrives
// overwrites what it points to.
Drive* FindDrive(char letter) {
  letter = ascii::ToUpper(letter);
  if (letter < 'A' || letter > 'Z') return nullptr;
  Drive& drive = State().drives[static_cast<std::size_t>(letter - 'A')];
  return drive.mapped ? &drive : nullptr;
}

char CurrentDriveLetter() {
  return State().current;
}

// Neither checks that the drive is mapped nor moves the host process; SelectDrive does both before
// calling this.
void SetCurrentDriveLetter(char letter) {
  State().current = ascii::ToUpper(letter);
}

std::string JoinHost(const std::string& dir, const std::string& name) {
  // The root folder already ends in a slash, so joining it like the others would give "//name".
  return dir == "/" ? "/" + name : dir + "/" + name;
}

std::string HostPathOf(const Drive& drive, const std::vector<std::string>& parts) {
  std::string path = drive.root;
  for (const std::string& part : parts) path = JoinHost(path, part);
  return path;
}

// The character after the root must be a slash: "/srv/dosbox" does not lie under "/srv/dos". A
// path equal to the root gives an empty list, which differs from no value.
std::optional<std::vector<std::string>> PartsBelow(const std::string& root,
                                                   const std::string& path) {
  std::string_view rest;
  if (root == "/") {
    if (path.empty() || path[0] != '/') return std::nullopt;
    rest = std::string_view(path).substr(1);
  } else if (path == root) {
    rest = {};
  } else if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
             path[root.size()] == '/') {
    rest = std::string_view(path).substr(root.size() + 1);
  } else {
    return std::nullopt;
  }
  std::vector<std::string> parts;
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    if (slash != 0) parts.emplace_back(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return parts;
}

}  // namespace detail

void ConfigureDrives(std::string_view map) {
  // The new state is complete before it is assigned, so a malformed map throws and leaves the old
  // drives in force.
  detail::State() = detail::BuildDriveState(map);
}

void ConfigureFromEnvironment() {
  const char* map = std::getenv("ZEK_DRIVES");
  ConfigureDrives(map != nullptr ? map : detail::kDefaultMap);
}

bool DriveExists(char letter) {
  return detail::FindDrive(letter) != nullptr;
}

char CurrentDrive() {
  return detail::CurrentDriveLetter();
}

// The host process follows the current drive's directory, so child programs
// start where DOS programs would.
bool SelectDrive(char letter) {
  detail::Drive* drive = detail::FindDrive(letter);
  if (drive == nullptr) return false;
  if (ascii::ToUpper(letter) == CurrentDrive()) return true;
  // Moving the host process comes first, so a failure leaves the old drive current.
  if (chdir(detail::HostPathOf(*drive, drive->currentDir).c_str()) != 0) return false;
  detail::SetCurrentDriveLetter(letter);
  return true;
}

// Zero stands for the current drive, and an unmapped letter gives an empty string. The root gives
// at least a backslash.
std::string CurrentDir(char drive) {
  const detail::Drive* mapped = detail::FindDrive(drive == 0 ? CurrentDrive() : drive);
  if (mapped == nullptr) return {};
  return "\\" + detail::DosFormOf(*mapped, mapped->currentDir);
}

void ChangeDir(std::string_view dosPath) {
  if (dosPath.empty()) throw DosFault(kPathNotFound, "ChangeDir: no directory named");
  detail::Location target = detail::Walk(dosPath, detail::WalkMode::Directory);
  detail::Drive* drive = detail::FindDrive(target.drive);
  // For another drive the directory is only remembered; the host process moves there when
  // SelectDrive picks that drive.
  if (target.drive == CurrentDrive()) {
    std::string hostPath = detail::HostPathOf(*drive, target.parts);
    if (chdir(hostPath.c_str()) != 0) throw detail::HostFault(errno, dosPath, hostPath);
  }
  // Stored only after chdir has succeeded, so a failed change keeps the old directory.
  drive->currentDir = target.parts;
}

std::string HostToDos(const std::string& hostPath) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(hostPath, error);
  if (error)
    throw DosFault(FaultCodeForErrno(error.value()), detail::FaultMessage(hostPath, error.value()));
  std::string normal = detail::NormalHostPath(absolute);
  struct stat st;
  // Only a path that exists on the host can be translated.
  if (stat(normal.c_str(), &st) != 0) throw detail::HostFault(errno, hostPath, normal);

  std::string realPath = detail::RealPathOr(normal);
  std::size_t bestLength = 0;
  int best = -1;
  std::vector<std::string> bestParts;
  for (int i = 0; i < 26; ++i) {
    const detail::Drive* drive = detail::FindDrive(static_cast<char>('A' + i));
    if (drive == nullptr) continue;
    for (const std::string& root : {drive->root, drive->realRoot}) {
      for (const std::string& path : {normal, realPath}) {
        auto parts = detail::PartsBelow(root, path);
        // Nested roots favour the deeper drive: with "C=/,D=/srv", /srv/a belongs to D. On equal
        // lengths the first match stays, which prefers the earlier letter and the path as given
        // over its resolved form.
        if (parts && (best < 0 || root.size() > bestLength)) {
          best = i;
          bestLength = root.size();
          bestParts = *parts;
        }
      }
    }
  }
  if (best < 0) throw DosFault(kPathNotFound, hostPath + ": lies on no mapped drive");
  const char letter = static_cast<char>('A' + best);
  return std::string(1, letter) + ":\\" + detail::DosFormOf(*detail::FindDrive(letter), bestParts);
}

}  // namespace dosfs
