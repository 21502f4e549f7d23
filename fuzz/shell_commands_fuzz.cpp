// Fuzzes COPY, ERASE and the archiver as the built-in interpreter runs them, over a
// small tree made afresh for every line in a temporary folder that is the only drive.
// Whatever the line, nothing appears beside the drive and no folder goes; every file
// holds whole the bytes of a file that was there before (no copy is cut short or
// empties its source); ERASE deletes only ordinary files its specifications match, and
// all of them when it succeeds; the archiver changes no file but its archive, which
// then holds every file matched, byte for byte. No other command is run.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"
#include "platform/dosfs/dosfs.h"
#include "platform/shell/Commands.h"
#include "platform/text/Ascii.h"

namespace fs = std::filesystem;

namespace {

using fuzz::Check;

// Files hold their own names, so every content tells where it came from.
constexpr std::string_view kTree[] = {
    "A.TXT",     "b.txt",     "Long Name.txt", "README",         ".hidden",  "SUB/",
    "SUB/A.TXT", "SUB/c.dat", "SUB/deep/",     "SUB/deep/x.txt", "Sub Two/", "Sub Two/A.txt"};

// Spellings put into a line for its bytes 1-31, so that the fuzzer reaches the files.
constexpr std::string_view kTokens[] = {
    "COPY ", "ERASE ", "DEL ",   "A.TXT",    "b.txt",   "LONGNA~1.TXT", "README",
    "SUB",   "SUB\\",  "SUB/",   "deep",     "x.txt",   "c.dat",        "SUBTWO~1",
    "*.*",   "*",      "?",      "*.TXT",    "..",      "\\",           "D:",
    ".",     "/V",     "PKZIP ", "HIDDEN~1", ".hidden", "A.*",          "NEW.TXT",
    "X.ZIP", "~1",     "D:\\"};

fs::path g_top;
fs::path g_root;
void MakeTree() {
  fs::remove_all(g_root);
  fs::create_directory(g_root);
  for (std::string_view entry : kTree) {
    if (entry.back() == '/')
      fs::create_directory(g_root / entry.substr(0, entry.size() - 1));
    else
      std::ofstream(g_root / entry) << entry;
  }
}

struct TreeState {
  std::map<std::string, std::string> files;  // host path: bytes
  std::set<std::string> folders;
};

TreeState ReadTree() {
  TreeState state;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(g_root)) {
    if (entry.is_directory()) {
      state.folders.insert(entry.path().string());
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    state.files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return state;
}

// The folder of a file specification as the file layer reads it: up to its last
// separator, or its drive.
std::string FolderOf(std::string_view spec) {
  const std::size_t cut = spec.find_last_of("\\/");
  if (cut != std::string_view::npos) return std::string(spec.substr(0, cut + 1));
  if (spec.size() >= 2 && spec[1] == ':') return std::string(spec.substr(0, 2));
  return {};
}

// The host paths of the ordinary files a spec matches.
std::set<std::string> Matching(const std::string& spec) {
  std::set<std::string> paths;
  try {
    for (const dosfs::DirEntry& file : shell::PlainFilesMatching(spec))
      paths.insert(dosfs::ResolveExisting(FolderOf(spec) + file.name));
  } catch (const dosfs::DosFault&) {
  }
  return paths;
}

void CheckErase(const TreeState& before, const TreeState& after,
                const std::set<std::string>& matched, const shell::CommandResult& result) {
  for (const auto& [path, bytes] : after.files) {
    const auto found = before.files.find(path);
    Check(found != before.files.end() && found->second == bytes);
  }
  for (const auto& [path, bytes] : before.files) {
    const bool gone = !after.files.contains(path);
    if (gone) Check(matched.contains(path));
    if (result.Succeeded() && matched.contains(path)) Check(gone);
  }
}

void CheckCopy(const TreeState& before, const TreeState& after) {
  std::set<std::string> contents;
  for (const auto& [path, bytes] : before.files) contents.insert(bytes);
  for (const auto& [path, bytes] : after.files) Check(contents.contains(bytes));
}

// The archive a PKZIP line names, as the archiver reads it, and the files it must hold.
struct ArchiveRequest {
  std::string hostPath;  // empty when the name cannot be resolved
  std::set<std::string> members;
};

ArchiveRequest ArchiveOf(const shell::CommandLine& command) {
  shell::Words names;
  for (const std::string& arg : command.args) {
    if (arg.front() != '-') names.push_back(arg);
  }
  ArchiveRequest request;
  if (names.empty()) return request;
  std::string name = ascii::UpperCased(names.front());
  if (shell::FinalName(name).find('.') == std::string::npos) name += ".ZIP";
  try {
    request.hostPath = dosfs::ResolveForCreate(name);
  } catch (const dosfs::DosFault&) {
    return request;
  }
  shell::Words specs(names.begin() + 1, names.end());
  if (specs.empty()) specs.push_back("*.*");
  for (const std::string& spec : specs) request.members.merge(Matching(spec));
  request.members.erase(request.hostPath);
  return request;
}

std::string ArchivedBytes(zip_t* archive, const std::string& name) {
  zip_stat_t stat;
  if (zip_stat(archive, name.c_str(), 0, &stat) != 0) return "(not in the archive)";
  std::string bytes(stat.size, '\0');
  zip_file_t* member = zip_fopen(archive, name.c_str(), 0);
  Check(member != nullptr);
  Check(zip_fread(member, bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size()));
  zip_fclose(member);
  return bytes;
}

void CheckArchive(const ArchiveRequest& request, const TreeState& before, const TreeState& after,
                  const shell::CommandResult& result) {
  for (const auto& [path, bytes] : after.files) {
    if (path == request.hostPath) continue;
    const auto found = before.files.find(path);
    Check(found != before.files.end() && found->second == bytes);
  }
  if (!result.Succeeded()) return;
  Check(!request.hostPath.empty() && !request.members.empty());
  int code = 0;
  zip_t* archive = zip_open(request.hostPath.c_str(), ZIP_RDONLY, &code);
  Check(archive != nullptr);
  for (const std::string& member : request.members) {
    Check(ArchivedBytes(archive, fs::path(member).filename().string()) == before.files.at(member));
  }
  zip_discard(archive);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_top = fuzz::TempFolderRemovedAtExit("zek-shell-fuzz");
  g_root = g_top / "d";
  MakeTree();
  dosfs::ConfigureDrives("D=" + g_root.string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string line;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] >= 1 && data[i] <= std::size(kTokens))
      line += kTokens[data[i] - 1];
    else
      line += static_cast<char>(data[i]);
  }
  const shell::CommandLine command = shell::ReadCommandLine(line);
  if (command.kind != shell::CommandKind::Copy && command.kind != shell::CommandKind::Erase &&
      command.kind != shell::CommandKind::Archiver)
    return 0;

  MakeTree();
  const TreeState before = ReadTree();
  std::set<std::string> matched;
  if (command.kind == shell::CommandKind::Erase) {
    for (const std::string& spec : shell::WithoutSwitches(command.args))
      matched.merge(Matching(spec));
  }
  const ArchiveRequest archive =
      command.kind == shell::CommandKind::Archiver ? ArchiveOf(command) : ArchiveRequest{};
  shell::ShellContext context;
  context.output = [](std::string_view) {};
  const shell::CommandResult result = shell::RunCommandLine(line, context);
  Check(result.started);
  Check(result.Succeeded() == result.message.empty());

  const TreeState after = ReadTree();
  Check(std::distance(fs::directory_iterator(g_top), fs::directory_iterator()) == 1);
  Check(after.folders == before.folders);
  if (command.kind == shell::CommandKind::Erase)
    CheckErase(before, after, matched, result);
  else if (command.kind == shell::CommandKind::Archiver)
    CheckArchive(archive, before, after, result);
  else
    CheckCopy(before, after);
  return 0;
}
