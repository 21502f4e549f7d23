// DOS helpers of the commands: words, switches, wildcards and the parts of a spec.
#include <filesystem>

#include "platform/shell/Commands.h"

namespace shell {

Words SplitOnBlanks(std::string_view line) {
  Words words;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t begin = line.find_first_not_of(" \t", at);
    if (begin == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t", begin);
    if (end == std::string_view::npos) end = line.size();
    words.emplace_back(line.substr(begin, end - begin));
    at = end;
  }
  return words;
}

Words WithoutSwitches(const Words& args) {
  Words names;
  for (const std::string& arg : args) {
    if (arg.front() != '/') names.push_back(arg);
  }
  return names;
}

std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

std::string DirectoryPart(std::string_view spec) {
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
    if ((entry.attr & kNotPlain) == 0) files.push_back(std::move(entry));
  }
  return files;
}

}  // namespace shell
