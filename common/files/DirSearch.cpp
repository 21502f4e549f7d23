// Directory searches kept in the caller's entry buffer. The host listing of a search
// is taken once by FindFirst and parked in a table of live searches; the buffer's
// reserved bytes carry the search's id, so FindNext works from that buffer alone.
#include <map>
#include <vector>

#include "common/files/DirServices.h"
#include "common/files/ResultCodes.h"
#include "platform/dosfs/dosfs.h"

namespace files {
namespace {

constexpr std::size_t kIdOffset = 0;  // 4 bytes of the reserved 0-20
constexpr std::size_t kReservedSize = 21;
constexpr std::size_t kAttrOffset = 21;
constexpr std::size_t kTimeOffset = 22;
constexpr std::size_t kDateOffset = 24;
constexpr std::size_t kSizeOffset = 26;
constexpr std::size_t kNameOffset = 30;
constexpr std::size_t kNameField = 13;  // 12 characters and the zero byte

struct LiveSearch {
  std::vector<dosfs::DirEntry> matches;
  std::size_t next = 0;
};

std::map<std::uint32_t, LiveSearch>& LiveSearches() {
  static std::map<std::uint32_t, LiveSearch> searches;
  return searches;
}

std::uint32_t NewSearchId() {
  static std::uint32_t lastId = 0;
  ++lastId;
  if (lastId == 0) lastId = 1;  // 0 marks a buffer without a search
  return lastId;
}

void PutWord(EntryBuffer& entry, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) entry[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t GetWord(const EntryBuffer& entry, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(entry[at + i])) << (8 * i);
  }
  return value;
}

bool Selected(const dosfs::DirEntry& found, int attr) {
  constexpr int kOnlyOnRequest =
      dosfs::kAttrHidden | dosfs::kAttrSystem | dosfs::kAttrVolume | dosfs::kAttrDirectory;
  return (found.attr & kOnlyOnRequest & ~attr) == 0;
}

void FillEntry(EntryBuffer& entry, std::uint32_t id, const dosfs::DirEntry& found) {
  PutWord(entry, kIdOffset, id, 4);
  entry[kAttrOffset] = static_cast<char>(found.attr);
  PutWord(entry, kTimeOffset, found.time, 2);
  PutWord(entry, kDateOffset, found.date, 2);
  PutWord(entry, kSizeOffset, found.size, 4);
  std::string name = found.name.substr(0, kNameField - 1);
  for (std::size_t i = 0; i < kNameField; ++i) {
    entry[kNameOffset + i] = i < name.size() ? name[i] : '\0';
  }
}

// Hands out the search's next match, or ends the search.
int Advance(EntryBuffer& entry, std::uint32_t id) {
  auto& searches = LiveSearches();
  auto live = searches.find(id);
  if (live == searches.end()) return kNoMoreEntries;
  LiveSearch& search = live->second;
  FillEntry(entry, id, search.matches[search.next++]);
  // Past its last match a search is gone; FindNext then finds no live search: 18.
  if (search.next >= search.matches.size()) searches.erase(live);
  return kOk;
}

bool HoldsEntry(const EntryBuffer& entry) {
  return entry.size() >= kEntryBufferMinSize;
}

std::string TwoDigits(unsigned value) {
  return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

int FindFirst(EntryBuffer& entry, std::string_view spec, int attr) {
  if (entry.size() < kEntryBufferMinSize) entry.resize(kEntryBufferMinSize, ' ');
  auto& searches = LiveSearches();
  searches.erase(GetWord(entry, kIdOffset, 4));  // a reused buffer ends its old search
  for (std::size_t i = 0; i < kReservedSize; ++i) entry[i] = '\0';
  if (spec.empty()) return kFileNotFound;

  LiveSearch search;
  try {
    for (dosfs::DirEntry& found : dosfs::Search(spec)) {
      if (Selected(found, attr)) search.matches.push_back(std::move(found));
    }
  } catch (const dosfs::DosFault& fault) {
    return ResultCodeForFault(fault);
  }
  if (search.matches.empty()) return kFileNotFound;

  // The table grows with the searches a program keeps open: dropping one would make
  // its FindNext report the end of a listing that has not ended.
  std::uint32_t id = NewSearchId();
  searches.emplace(id, std::move(search));
  return Advance(entry, id);
}

int FindNext(EntryBuffer& entry) {
  if (!HoldsEntry(entry)) return kNoMoreEntries;
  return Advance(entry, GetWord(entry, kIdOffset, 4));
}

int EntryAttr(const EntryBuffer& entry) {
  return HoldsEntry(entry) ? static_cast<unsigned char>(entry[kAttrOffset]) : 0;
}

std::string EntryName(const EntryBuffer& entry) {
  if (!HoldsEntry(entry)) return {};
  std::string name = entry.substr(kNameOffset, kNameField);
  return name.substr(0, name.find('\0'));
}

std::uint32_t EntrySize(const EntryBuffer& entry) {
  return HoldsEntry(entry) ? GetWord(entry, kSizeOffset, 4) : 0;
}

std::string EntryDate(const EntryBuffer& entry) {
  if (!HoldsEntry(entry)) return {};
  std::uint32_t date = GetWord(entry, kDateOffset, 2);
  unsigned day = date & 0x1F;
  unsigned month = (date >> 5) & 0x0F;
  unsigned year = 1980 + (date >> 9);
  return TwoDigits(month) + "-" + TwoDigits(day) + "-" + std::to_string(year);
}

std::string EntryTime(const EntryBuffer& entry) {
  if (!HoldsEntry(entry)) return {};
  std::uint32_t time = GetWord(entry, kTimeOffset, 2);
  unsigned seconds = (time & 0x1F) * 2;
  unsigned minutes = (time >> 5) & 0x3F;
  unsigned hours = time >> 11;
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

}  // namespace files
