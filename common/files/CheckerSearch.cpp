// The checker's search variants: a whole-directory count, and a search kept in one
// internal entry buffer instead of a caller's.
#include "common/files/DirServices.h"
#include "common/files/ResultCodes.h"

namespace files {
namespace {

EntryBuffer& InternalEntry() {
  static EntryBuffer entry(kEntryBufferSize, ' ');
  return entry;
}

constexpr std::size_t kNameBufferMin = 12;

}  // namespace

int CountFiles(std::string_view spec, int attr, int& count) {
  count = 0;
  if (spec.empty()) return kFileNotFound;
  int mask = attr < 0 ? -attr : attr;
  EntryBuffer entry(kEntryBufferSize, ' ');
  int found = 0;
  int err = FindFirst(entry, spec, mask);
  while (err == kOk) {
    if (attr >= 0 || (EntryAttr(entry) & 31) == -attr) ++found;
    err = FindNext(entry);
  }
  if (err != kNoMoreEntries) return err;
  count = found;
  return kOk;
}

int FindFirstInternal(std::string_view spec, int attr) {
  return FindFirst(InternalEntry(), spec, attr);
}

int FindNextInternal() {
  return FindNext(InternalEntry());
}

int EntryNameInternal(std::string& buffer) {
  if (buffer.size() < kNameBufferMin) return -1;
  std::string name = EntryName(InternalEntry());
  buffer.replace(0, name.size(), name);
  return static_cast<int>(name.size());
}

}  // namespace files
