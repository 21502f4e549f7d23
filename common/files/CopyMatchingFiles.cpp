// The wildcard copy: every file matching a specification copied to a directory, a
// name or a target pattern.
#include "common/files/DirServices.h"
#include "common/files/FileSpec.h"
#include "common/files/ResultCodes.h"

namespace files {
namespace {

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

// drive + ":" + path, ending in "\".
std::string DirectoryOf(const FileSpecParts& parts) {
  std::string dir = parts.drive + ":" + parts.path;
  if (dir.back() != '\\') dir += '\\';
  return dir;
}

}  // namespace

int CopyMatchingFiles(std::string_view source, std::string_view dest, int& count,
                      std::int64_t& bytes) {
  count = 0;
  bytes = 0;
  std::string fullSource;
  int err = ExpandFileSpec(source, ".", fullSource);
  if (err != kOk) return err;
  FileSpecParts sourceParts = SplitFileSpec(fullSource);
  std::string sourceDir = DirectoryOf(sourceParts);

  std::string fullDest;
  err = ExpandFileSpec(dest, ".", fullDest);
  if (err != kOk) return err;
  FileSpecParts destParts = SplitFileSpec(fullDest);
  std::string destDir = DirectoryOf(destParts);

  if (HasWildcard(sourceParts.name) && !HasWildcard(destParts.name)) return kInvalidSpec;

  EntryBuffer entry(kEntryBufferSize, ' ');
  err = FindFirst(entry, fullSource, 0);
  while (err == kOk) {
    std::string name = EntryName(entry);
    std::string from = sourceDir + name;
    // NameByPattern keeps the dot of a name without extension ("README."); dosfs reads it
    // as the name without the dot, and finds a copy onto the source by its identity.
    std::string to = destDir + NameByPattern(destParts.name, name);
    if (from == to) return kSameFile;
    int copyErr = CopyFile(from, to);
    if (copyErr != kOk) return copyErr;
    ++count;
    bytes += EntrySize(entry);
    err = FindNext(entry);
  }
  return err == kNoMoreEntries ? kOk : err;
}

}  // namespace files
