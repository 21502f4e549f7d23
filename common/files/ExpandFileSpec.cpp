// Qualifying a user-typed file specification: drive, absolute path, 8.3 components,
// the default extension, and a directory turned into its "*.*" search.
#include <algorithm>

#include "common/files/DirServices.h"
#include "common/files/FileSpec.h"
#include "common/files/ResultCodes.h"
#include "common/files/StringHelpers.h"
#include "platform/dosfs/dosfs.h"

namespace files {
namespace {

constexpr std::string_view kForbidden = "\"+,;<=>[]|";

bool IsForbidden(char c) {
  auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127 || kForbidden.find(c) != std::string_view::npos;
}

// A directory component in 8.3 form: 8 characters before the first dot, then the dot
// and up to 3 characters after it.
std::string ShortComponent(const std::string& component) {
  std::size_t dot = component.find('.');
  if (dot == std::string::npos) return component.substr(0, 8);
  return component.substr(0, std::min<std::size_t>(dot, 8)) + "." + component.substr(dot + 1, 3);
}

}  // namespace

int ExpandFileSpec(std::string_view specIn, std::string_view defaultExtIn, std::string& fullSpec) {
  std::string spec(specIn);
  UpperCase(spec);
  std::string defaultExt(defaultExtIn);
  UpperCase(defaultExt);
  if (!defaultExt.empty() && defaultExt.front() == '.') defaultExt.erase(0, 1);
  defaultExt.resize(std::min<std::size_t>(defaultExt.size(), 3));
  fullSpec.clear();
  int err = spec.empty() ? kInvalidSpec : kOk;

  for (char& c : spec) {
    if (IsForbidden(c)) {
      err = kInvalidSpec;
    } else if (c == '/') {
      c = '\\';
    }
  }
  if (err == kInvalidSpec) return err;

  char drive = dosfs::CurrentDrive();
  std::string rest = spec;
  std::size_t colon = spec.find(':');
  if (colon != std::string::npos) {
    if (colon == 1 && spec.find(':', 2) == std::string::npos) {
      char named = spec.front();
      rest = spec.substr(2);
      if (named != drive && !dosfs::DriveExists(named)) err = kNoSuchDrive;
      drive = named;
    } else {
      err = kInvalidSpec;
    }
  }
  fullSpec = std::string(1, drive) + ":\\";
  if (err == kInvalidSpec) return err;

  if (!rest.empty() && rest.front() == '\\') {
    rest.erase(0, 1);
  } else if (err == kOk) {
    std::string dir = CurrentDir(std::string(1, drive));
    if (dir.size() > 1) fullSpec += dir.substr(1) + "\\";
  }

  for (;;) {
    if (rest == "." || rest == "..") rest += "\\";
    std::size_t slash = rest.find('\\');
    if (slash == 0) return kInvalidSpec;
    if (slash == std::string::npos) break;
    std::string component = rest.substr(0, slash);
    rest.erase(0, slash + 1);
    if (component == "..") {
      if (fullSpec.size() == 3) return kInvalidSpec;
      fullSpec.pop_back();
      while (fullSpec.back() != '\\') fullSpec.pop_back();
    } else if (component != ".") {
      fullSpec += ShortComponent(component) + "\\";
    }
    if (err != kOk) break;  // no such drive: the rest stays the final name as typed
  }

  std::string finalName = rest;
  bool hadDot = false;
  std::size_t dot = finalName.find('.');
  if (dot != std::string::npos) {
    hadDot = true;
    std::string namePart = finalName.substr(0, std::min<std::size_t>(dot, 8));
    std::string extension = finalName.substr(dot + 1, 3);
    if (extension.find('.') != std::string::npos) err = kInvalidSpec;
    finalName = namePart + "." + extension;
  } else {
    finalName.resize(std::min<std::size_t>(finalName.size(), 8));
  }

  auto directoryPartMissing = [&fullSpec] {
    return fullSpec.size() > 3 && !IsDirectory(fullSpec.substr(0, fullSpec.size() - 1));
  };
  std::string extensionTail = hadDot ? "" : "." + defaultExt;
  if (finalName.empty()) {
    if (directoryPartMissing()) err = kFileNotFound;
    fullSpec += "*.*";
  } else if (err == kNoSuchDrive) {
    fullSpec += finalName + extensionTail;
  } else if (err == kOk) {
    if (IsDirectory(fullSpec + finalName)) {
      fullSpec += finalName + "\\*.*";
    } else {
      if (directoryPartMissing()) err = kFileNotFound;
      fullSpec += finalName + extensionTail;
    }
  }
  return err;
}

}  // namespace files
