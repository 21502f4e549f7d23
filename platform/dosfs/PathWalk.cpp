// Path resolution. ".." is applied to the host names already walked, so no path
// leaves its drive's root; the host never sees a ".." of ours.
#include "platform/dosfs/PathWalk.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>

#include "platform/dosfs/CaseSpellings.h"
#include "platform/dosfs/FolderListing.h"
#include "platform/dosfs/HostFault.h"
#include "platform/dosfs/ShortNames.h"
#include "platform/dosfs/dosfs.h"
#include "platform/text/Ascii.h"

namespace dosfs::detail {
namespace {

// A name ending in a dot is that name without an extension: "NOTES." is NOTES. A
// name of dots alone keeps them, so "..." never turns into "..".
std::string WithoutTrailingDot(std::string_view component) {
  if (component.size() > 1 && component.back() == '.' &&
      component.find_first_not_of('.') != std::string_view::npos) {
    component.remove_suffix(1);
  }
  return std::string(component);
}

std::vector<std::string> SplitComponents(std::string_view rest) {
  std::vector<std::string> parts;
  while (!rest.empty()) {
    std::size_t cut = rest.find_first_of("\\/");
    if (cut != 0) parts.push_back(WithoutTrailingDot(rest.substr(0, cut)));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  return parts;
}

// 0 when hostDir holds an entry of that name, else why not (ENOENT: there is none).
int LookUpError(const std::string& hostDir, const std::string& name) {
  struct stat st;
  return lstat(JoinHost(hostDir, name).c_str(), &st) == 0 ? 0 : errno;
}

bool HostEntryExists(const std::string& hostDir, const std::string& name) {
  return LookUpError(hostDir, name) == 0;
}

// The first host name in byte order equal to wanted (upper case) but for case, or
// the name whose alias wanted is, from the folder's listing.
std::optional<std::string> FindInListing(FolderListing& listing, const std::string& wanted) {
  const auto sameButForCase = listing.firstByUpperCase.find(wanted);
  if (sameButForCase != listing.firstByUpperCase.end()) {
    return listing.names[sameButForCase->second];
  }
  // Every alias holds a "~": without one there is no alias to look for.
  if (wanted.find('~') == std::string::npos) return std::nullopt;
  if (const std::optional<std::size_t> aliased = FindDosName(listing, wanted)) {
    return listing.names[*aliased];
  }
  return std::nullopt;
}

// How many spellings of a name are worth trying one by one before the folder is
// read instead: about as many as it has entries, which its size on the host tells
// (20 to 40 bytes an entry on the common file systems).
std::size_t SpellingBudget(const struct stat& folder) {
  return static_cast<std::size_t>(folder.st_size) / 32;
}

// The host name that a DOS component stands for in hostDir: the name itself, the
// first name in byte order equal to it but for case, or the name whose alias it is.
// A kept listing answers at once; without one, a name with few spellings for the
// folder's size is looked up in each of them, so a large folder (a home folder above
// the install) is not read for it.
std::optional<std::string> FindHostName(const std::string& hostDir, const std::string& component,
                                        std::string_view dosPath) {
  const int exactError = LookUpError(hostDir, component);
  if (exactError == 0) return component;
  const std::string wanted = ascii::UpperCased(component);
  timespec lookedAt{};
  clock_gettime(CLOCK_REALTIME, &lookedAt);
  struct stat folder;
  if (stat(hostDir.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode)) {
    if (const std::shared_ptr<FolderListing> kept = KeptListing(folder)) {
      return FindInListing(*kept, wanted);
    }
    if (std::optional<std::string> remembered = KeptSpelling(folder, wanted)) return remembered;
    std::optional<std::string> found;
    bool allMissing = exactError == ENOENT;
    const SpellingSearch search =
        ForEachCaseSpelling(wanted, SpellingBudget(folder), [&](const std::string& spelling) {
          if (spelling == component) return false;
          const int error = LookUpError(hostDir, spelling);
          if (error == 0) found = spelling;
          allMissing = allMissing && error == ENOENT;
          return error == 0;
        });
    if (found) {
      KeepSpelling(folder, lookedAt, wanted, *found);
      return found;
    }
    // No spelling exists, and without a "~" it names no alias either.
    if (search == SpellingSearch::NoneAccepted && allMissing &&
        wanted.find('~') == std::string::npos) {
      return std::nullopt;
    }
  }
  // Too many spellings to try, or a folder that could not be looked into: the listing
  // tells, or says why the folder cannot be listed.
  return FindInListing(*ListFolder(hostDir, dosPath), wanted);
}

// True when hostName (an existing 8.3 name) is the first of its case spellings in the
// folder, so that it is listed under its upper-case form; found by trying the
// spellings that sort before it, when they are few enough for the folder's size.
bool FirstOfItsSpellings(const std::string& hostDir, const std::string& hostName) {
  struct stat folder;
  if (stat(hostDir.c_str(), &folder) != 0 || KeptListing(folder)) return false;
  bool first = false;
  ForEachCaseSpelling(hostName, SpellingBudget(folder), [&](const std::string& spelling) {
    if (!HostEntryExists(hostDir, spelling)) return false;
    first = spelling == hostName;
    return true;
  });
  return first;
}

std::string DosNameIn(const std::string& hostDir, const std::string& hostName) {
  // An upper-case 8.3 name sorts first among the names that differ from it only in
  // case, so it keeps its name; any other may have had to take an alias.
  if (IsShortName(hostName) && ascii::UpperCased(hostName) == hostName) return hostName;
  if (IsShortName(hostName) && FirstOfItsSpellings(hostDir, hostName)) {
    return ascii::UpperCased(hostName);
  }
  const std::shared_ptr<FolderListing> listing = ListFolder(hostDir, hostName);
  const std::vector<std::string>& names = listing->names;
  auto found = std::lower_bound(names.begin(), names.end(), hostName);
  if (found == names.end() || *found != hostName) {
    throw HostFault(ENOENT, hostName, JoinHost(hostDir, hostName));
  }
  return DosNames(*listing)[static_cast<std::size_t>(found - names.begin())];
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
    location.drive = ascii::ToUpper(rest[0]);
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
