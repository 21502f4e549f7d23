// DOS helpers of the commands: switches, wildcards and the parts of a spec.
#include <filesystem>

#include "platform/shell/Commands.h"

namespace shell {

// Splits and tests file specs for the commands. FinalName is whatever DirectoryPart leaves, so the
// two joined give back the spec. The directory test and the file search rest on the file layer,
// and a name it cannot resolve counts as no directory.
Words WithoutSwitches(const Words& args) {
  Words names;
  for (const std::string& arg : args) {
    if (arg.front() != '/') names.push_back(arg);
  }
  return names;
}

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

std::string DirectoryPart(std::string_view spec) {
  // For "C:\X\A.TXT" end is 4, so the first 5 characters, "C:\X\", are returned.
  std::size_t end = spec.find_last_of("\\/:");
  return end == std::string_view::npos ? std::string() : std::string(spec.substr(0, end + 1));
}

std::string FinalName(std::string_view spec) {
  return std::string(spec.substr(DirectoryPart(spec).size()));
}

bool IsExistingDirectory(std::string_view spec) {
  if (HasWildcard(spec)) return false;
  try {
    std::error_code error;
    return std::filesystem::is_directory(dosfs::ResolveExisting(spec), error);
  } catch (const dosfs::DosFault&) {
    return false;  // nothing of that name
  }
}

std::vector<dosfs::DirEntry> PlainFilesMatching(std::string_view spec) {
  constexpr int kNotPlain =
      dosfs::kAttrDirectory | dosfs::kAttrVolume | dosfs::kAttrHidden | dosfs::kAttrSystem;
  std::vector<dosfs::DirEntry> files;
  for (dosfs::DirEntry& entry : dosfs::Search(spec)) {
    // Read-only is not in the mask, so RunErase still sees such files and can refuse them.
    if ((entry.attr & kNotPlain) == 0) files.push_back(std::move(entry));
  }
  return files;
}

}  // namespace shell
