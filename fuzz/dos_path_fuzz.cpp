// Fuzzes DOS path resolution and wildcard searches over a small fixed folder tree of
// names that need aliases, differ only in case or begin with dots. Whatever the path,
// a resolved host path lies under its drive's root, an existing one exists and leads
// back to itself through its DOS form, and every entry a search lists is an upper-case
// 8.3 name matching the pattern that resolves to the entry listed. Nothing is written
// but the tree, made once in a fresh temporary folder.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"
#include "platform/dosfs/dosfs.h"

namespace fs = std::filesystem;

namespace {

using fuzz::Check;

// The tree under each drive: files, folders (ending in "/") and links ("name>target").
constexpr std::string_view kDriveD[] = {"FirstName.last",
                                        "firstname.lasting",
                                        "README",
                                        "readme",
                                        "ReadMe.TXT",
                                        "(05)0.txt",
                                        "(05)0.TXT",
                                        ".hidden",
                                        "..dots",
                                        "...",
                                        "a b.c",
                                        "name.with.dots.txt",
                                        "\xc3\xa9mile.txt",
                                        "\xc3\xa9.txt",
                                        "TILDE~1.TXT",
                                        "noext",
                                        "longname01.txt",
                                        "longname02.txt",
                                        "longname03.txt",
                                        "longname04.txt",
                                        "longname05.txt",
                                        "longname06.txt",
                                        "longname07.txt",
                                        "longname08.txt",
                                        "longname09.txt",
                                        "longname10.txt",
                                        "Sub Folder/",
                                        "Sub Folder/inner file.txt",
                                        "Sub Folder/INNER.TXT",
                                        "Sub Folder/deeper/",
                                        "Sub Folder/deeper/x",
                                        "SUB/",
                                        "SUB/a.txt",
                                        "sub.dir/",
                                        "sub.dir/keep.me",
                                        "link>SUB",
                                        "dangling>nowhere",
                                        "back\\slash.txt",
                                        "co:lon",
                                        "star*.txt",
                                        "what?.txt",
                                        "trail.",
                                        "space ",
                                        "lower.txt",
                                        "UPPER.TXT",
                                        "upper.txt"};
// "WORK" keeps its name; the folder "Work", its twin but for case, takes an alias.
constexpr std::string_view kDriveE[] = {"e file.txt", "WORK", "Work/", "Work/Notes.TXT",
                                        "Work/notes.txt"};

// Spellings of the tree's names, their aliases and the DOS path syntax, put into a path
// for its bytes 1-31, so that the fuzzer reaches deep paths that exist.
constexpr std::string_view kTokens[] = {"FirstName.last",
                                        "FIRSTN~1.LAS",
                                        "FIRSTN~2.LAS",
                                        "README",
                                        "readme",
                                        "README~1",
                                        "ReadMe.TXT",
                                        "(05)0.TXT",
                                        "(05)0~1.TXT",
                                        ".hidden",
                                        "HIDDEN~1",
                                        "~1.TXT",
                                        "~2",
                                        "Sub Folder",
                                        "SUBFOL~1",
                                        "INNER.TXT",
                                        "INNERF~1.TXT",
                                        "deeper",
                                        "SUB",
                                        "sub.dir",
                                        "SUB~1.DIR",
                                        "link",
                                        "dangling",
                                        "LONGNA~1.TXT",
                                        "LONGN~10.TXT",
                                        "Work",
                                        "WORK~1",
                                        "..",
                                        "*.*",
                                        "D:\\",
                                        "E:"};

std::string WithTokens(std::string_view text) {
  std::string path;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 1 && byte <= std::size(kTokens))
      path += kTokens[byte - 1];
    else
      path += c;
  }
  return path;
}

struct Tree {
  fs::path top;
  std::string rootD;
  std::string rootE;
};
Tree g_tree;

void Make(const fs::path& root, std::string_view entry) {
  if (entry.back() == '/') {
    fs::create_directories(root / entry.substr(0, entry.size() - 1));
  } else if (const std::size_t arrow = entry.find('>'); arrow != std::string_view::npos) {
    fs::create_symlink(entry.substr(arrow + 1), root / entry.substr(0, arrow));
  } else {
    std::ofstream(root / entry) << "x";
  }
}

// The root a host path lies under, with its rest made of host names only.
bool LiesUnderARoot(const std::string& host) {
  for (const std::string* root : {&g_tree.rootD, &g_tree.rootE}) {
    if (host == *root) return true;
    if (host.compare(0, root->size() + 1, *root + "/") != 0) continue;
    std::string_view rest = std::string_view(host).substr(root->size() + 1);
    for (;;) {
      const std::size_t slash = rest.find('/');
      const std::string_view name = rest.substr(0, slash);
      if (name.empty() || name == "." || name == "..") return false;
      if (slash == std::string_view::npos) return true;
      rest.remove_prefix(slash + 1);
    }
  }
  return false;
}

bool IsListedName(std::string_view name) {
  if (name == "." || name == "..") return true;
  const std::size_t dot = name.find('.');
  const std::string_view stem = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (stem.empty() || stem.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  for (std::string_view part : {stem, ext}) {
    for (const char c : part) {
      const bool legal = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
      if (!legal) return false;
    }
  }
  return true;
}

// The last name of a DOS path, trailing separators ignored.
std::string LastComponent(std::string_view dosPath) {
  if (dosPath.size() >= 2 && dosPath[1] == ':') dosPath.remove_prefix(2);
  const std::size_t end = dosPath.find_last_not_of("\\/");
  if (end == std::string_view::npos) return {};
  dosPath = dosPath.substr(0, end + 1);
  return std::string(dosPath.substr(dosPath.find_last_of("\\/") + 1));
}

std::string LastDosName(const std::string& dosPath) {
  return dosPath.substr(dosPath.find_last_of("\\:") + 1);
}

bool Exists(const std::string& host, bool followLinks) {
  struct stat st;
  return (followLinks ? stat(host.c_str(), &st) : lstat(host.c_str(), &st)) == 0;
}

void CheckResolve(std::string_view dosPath) {
  std::string existing;
  try {
    existing = dosfs::ResolveExisting(dosPath);
  } catch (const dosfs::DosFault&) {
  }
  std::string forCreate;
  try {
    forCreate = dosfs::ResolveForCreate(dosPath);
  } catch (const dosfs::DosFault&) {
    Check(existing.empty());
    return;
  }
  Check(LiesUnderARoot(forCreate));
  Check(Exists(fs::path(forCreate).parent_path().string(), true));
  if (existing.empty()) {
    // A new file takes its name as the program spells it, less the dot that ends a name
    // without an extension.
    std::string name = LastComponent(dosPath);
    if (name.find_first_not_of('.') != std::string::npos && name.back() == '.') name.pop_back();
    Check(fs::path(forCreate).filename() == name);
    return;
  }
  Check(existing == forCreate);
  Check(Exists(existing, false));
  if (!Exists(existing, true)) return;  // a dangling link has no DOS form
  const std::string dosForm = dosfs::HostToDos(existing);
  Check(dosfs::ResolveExisting(dosForm) == existing);
}

// The folder of a file specification as Search reads it: up to its last separator, or
// its drive.
std::string FolderOf(std::string_view spec) {
  const std::size_t cut = spec.find_last_of("\\/");
  if (cut != std::string_view::npos) return std::string(spec.substr(0, cut + 1));
  if (spec.size() >= 2 && spec[1] == ':') return std::string(spec.substr(0, 2));
  return {};
}

void CheckSearch(std::string_view spec) {
  std::vector<dosfs::DirEntry> entries;
  try {
    entries = dosfs::Search(spec);
  } catch (const dosfs::DosFault&) {
    return;
  }
  const std::string folder = FolderOf(spec);
  const std::string_view pattern = spec.substr(folder.size());
  // "*.*" lists every entry but dangling links, each under a name of its own.
  if (pattern == "*.*") {
    const fs::path hostDir = dosfs::ResolveExisting(folder + ".");
    std::size_t listed = LiesUnderARoot(hostDir.string()) && hostDir.string() != g_tree.rootD &&
                                 hostDir.string() != g_tree.rootE
                             ? 2
                             : 0;
    for (const fs::directory_entry& host : fs::directory_iterator(hostDir))
      listed += Exists(host.path().string(), true);
    Check(entries.size() == listed);
  }
  std::set<std::string> seen;
  for (const dosfs::DirEntry& entry : entries) {
    Check(IsListedName(entry.name));
    Check(dosfs::WildcardMatch(pattern, entry.name));
    Check(seen.insert(entry.name).second);
    if (entry.name == "." || entry.name == "..") continue;
    const std::string host = dosfs::ResolveExisting(folder + entry.name);
    Check(LiesUnderARoot(host));
    Check(LastDosName(dosfs::HostToDos(host)) == entry.name);
  }
}

// A current directory on E: (never the current drive, so the host's stays put); relative
// paths then start from it, and ".." from it never leaves E:.
void CheckChangeDir(std::string_view path) {
  try {
    dosfs::ChangeDir("E:" + std::string(path));
  } catch (const dosfs::DosFault&) {
    Check(dosfs::CurrentDir('E') == "\\");
    return;
  }
  const std::string current = dosfs::CurrentDir('E');
  Check(current.front() == '\\');
  const std::string host = dosfs::ResolveExisting("E:.");
  Check(LiesUnderARoot(host) && host.compare(0, g_tree.rootE.size(), g_tree.rootE) == 0);
  Check(fs::is_directory(host));
  Check(dosfs::ResolveExisting("E:" + current) == host);
  CheckResolve("E:" + std::string(path));
  dosfs::ChangeDir("E:\\");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_tree.top = fs::canonical(fuzz::TempFolderRemovedAtExit("zek-path-fuzz"));
  g_tree.rootD = (g_tree.top / "d").string();
  g_tree.rootE = (g_tree.top / "e").string();
  fs::create_directories(g_tree.rootD);
  fs::create_directories(g_tree.rootE);
  for (std::string_view entry : kDriveD) Make(g_tree.rootD, entry);
  for (std::string_view entry : kDriveE) Make(g_tree.rootE, entry);
  dosfs::ConfigureDrives("D=" + g_tree.rootD + ",E=" + g_tree.rootE);
  Check(dosfs::CurrentDrive() == 'D');
  return 0;
}

// Byte 0 chooses what is done with the rest, a DOS path (bytes 1-31 stand for tokens).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string path = WithTokens({reinterpret_cast<const char*>(data) + 1, size - 1});
  switch (data[0] % 3) {
    case 0:
      CheckResolve(path);
      break;
    case 1:
      CheckSearch(path);
      break;
    default:
      CheckChangeDir(path);
      break;
  }
  return 0;
}
