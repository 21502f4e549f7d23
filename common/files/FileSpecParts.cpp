// Splitting a specification into drive, path and name, and the naming of a copy by a
// wildcard target pattern.
#include <algorithm>

#include "common/files/FileSpec.h"
#include "common/files/StringHelpers.h"

namespace files {
namespace {

// A name part at its full width: from a "*" on all "?", otherwise padded with spaces.
std::string Widen(std::string part, std::size_t width) {
  part.resize(std::min(part.size(), width));
  std::size_t star = part.find('*');
  if (star != std::string::npos) {
    part.resize(star);
    part.resize(width, '?');
  } else {
    part.resize(width, ' ');
  }
  return part;
}

// NNNNNNNN.EEE
std::string TwelveCharacterForm(std::string_view name) {
  std::size_t dot = name.find('.');
  std::string base(name.substr(0, dot));
  std::string extension = dot == std::string_view::npos ? "" : std::string(name.substr(dot + 1));
  return Widen(base, 8) + "." + Widen(extension, 3);
}

}  // namespace

FileSpecParts SplitFileSpec(std::string_view spec) {
  FileSpecParts parts;
  if (spec.size() >= 2 && spec[1] == ':') {
    parts.drive = spec.substr(0, 1);
    spec.remove_prefix(2);
  }
  int k = LastPosition(spec, "\\");
  if (k == 1) {
    parts.path = "\\";
  } else if (k > 1) {
    parts.path = spec.substr(0, static_cast<std::size_t>(k - 1));
  }
  parts.name = spec.substr(static_cast<std::size_t>(k));
  return parts;
}

std::string NameByPattern(std::string_view pattern, std::string_view name) {
  std::string target = TwelveCharacterForm(pattern);
  std::string source = TwelveCharacterForm(name);
  for (std::size_t i = 0; i < target.size(); ++i) {
    if (target[i] == '?') target[i] = source[i];
  }
  RemoveChars(target, " ");
  return target;
}

}  // namespace files
