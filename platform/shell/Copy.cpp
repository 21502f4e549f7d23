// COPY: files matching a wildcard source copied into a directory, onto one name, or
// named by a wildcard target; each copy keeps the source's date and time.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/shell/Commands.h"

namespace shell {
namespace {

// A name ending in a separator or a drive names a directory.
bool EndsAsDirectory(std::string_view name) {
  return !name.empty() && (name.back() == '\\' || name.back() == '/' || name.back() == ':');
}

// The directory prefix for names inside dir: "" for the current one, "C:" kept as a
// drive-relative prefix, otherwise ending in a separator.
std::string InsideDirectory(const std::string& dir) {
  if (dir.empty() || EndsAsDirectory(dir)) return dir;
  return dir + "\\";
}

// DOS's rename rule for a wildcard target: "?" takes the source's character at that
// place, "*" the rest of the source's name part; base and extension separately.
std::string WildcardTarget(std::string_view pattern, std::string_view name) {
  auto split = [](std::string_view text) {
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return std::pair(text, std::string_view());
    return std::pair(text.substr(0, dot), text.substr(dot + 1));
  };
  auto apply = [](std::string_view part, std::string_view source) {
    std::string result;
    for (std::size_t i = 0; i < part.size(); ++i) {
      if (part[i] == '*') return result + std::string(source.substr(std::min(i, source.size())));
      if (part[i] == '?') {
        if (i < source.size()) result += source[i];
      } else {
        result += part[i];
      }
    }
    return result;
  };
  auto [patternBase, patternExt] = split(pattern);
  auto [nameBase, nameExt] = split(name);
  std::string base = apply(patternBase, nameBase);
  std::string ext = apply(patternExt, nameExt);
  return ext.empty() ? base : base + "." + ext;
}

// A copy into a directory keeps the host's own spelling of the name.
std::string HostName(const std::string& dosPath) {
  return std::filesystem::path(dosfs::ResolveExisting(dosPath)).filename().string();
}

std::string CopiedLine(int copied) {
  return "        " + std::to_string(copied) + " file(s) copied";
}

}  // namespace

CommandResult RunCopy(const Words& args, const ShellContext& context) {
  Words names = WithoutSwitches(args);
  if (names.empty()) return Failure(context, "Required parameter missing");
  if (names.size() > 2) return Failure(context, "Too many parameters");

  std::string source = names[0];
  std::string sourceDir = DirectoryPart(source);
  if (IsExistingDirectory(source)) {  // a directory stands for all its files
    sourceDir = InsideDirectory(source);
    source = sourceDir + "*.*";
  }
  std::vector<dosfs::DirEntry> files = PlainFilesMatching(source);
  if (files.empty()) return Failure(context, "File not found - " + names[0]);

  std::string target = names.size() > 1 ? names[1] : std::string();
  bool intoDirectory = target.empty() || EndsAsDirectory(target) || IsExistingDirectory(target);
  bool byPattern = !intoDirectory && HasWildcard(FinalName(target));
  if (!intoDirectory && !byPattern && files.size() > 1) {
    return Failure(context, "Cannot copy several files onto one file");
  }

  int copied = 0;
  for (const dosfs::DirEntry& file : files) {
    std::string to = target;
    if (intoDirectory) to = InsideDirectory(target) + HostName(sourceDir + file.name);
    if (byPattern) to = DirectoryPart(target) + WildcardTarget(FinalName(target), file.name);
    if (!dosfs::CopyKeepingDate(sourceDir + file.name, to)) {
      Say(context, CopiedLine(copied));
      return Failure(context, "File cannot be copied onto itself");
    }
    ++copied;
  }
  Say(context, CopiedLine(copied));
  return CommandResult{true, 0, {}};
}

}  // namespace shell
