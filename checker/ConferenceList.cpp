// Collecting the conference entries of the data directory and putting the list
// lines together.
#include "checker/ConferenceList.h"

#include <algorithm>
#include <unordered_map>

#include "common/datastore/DataFiles.h"
#include "common/datastore/LineReader.h"
#include "common/datastore/NumberLine.h"
#include "common/files/DirServices.h"
#include "common/files/ResultCodes.h"
#include "platform/dosfs/dosfs.h"

namespace checker {
namespace {

constexpr int kSearchNormalFiles = dosfs::kAttrArchive;
constexpr std::string_view kConferencePattern = "(*.txt";
constexpr std::string_view kConfTag = "Conf:";
constexpr std::size_t kConfTagFromColumn = 31;
constexpr int kLinesRead = datastore::kConferenceLineNumber;
constexpr std::size_t kNameBufferSize = 12;  // the longest 8.3 name
constexpr std::size_t kEntryReadSize = 4096;

// fileDir must come without its trailing backslash, as one is added here. An empty fileDir gives a
// path that starts at the root.
std::string ConferenceDir(std::string_view fileDir) {
  std::string dir(fileDir);
  dir += '\\';
  dir += datastore::kDataDirName;
  dir += '\\';
  return dir;
}

// The description of a conference line: from the first "Conf:" at column 31 or later
// to the end (the whole line when there is none), leading blanks removed.
std::string ConferenceDescription(std::string_view conferenceLine) {
  std::size_t start = 0;
  if (conferenceLine.size() >= kConfTagFromColumn) {
    // Columns count from 1 and find counts from 0, so the search starts at index 30. A "Conf:"
    // further left is not taken as the tag, and start then stays 0.
    const std::size_t tag = conferenceLine.find(kConfTag, kConfTagFromColumn - 1);
    if (tag != std::string_view::npos) start = tag;
  }
  // For a line with only blanks from start on, find_first_not_of gives npos. The min turns that
  // into the line's length, so substr returns an empty text instead of throwing.
  start = std::min(conferenceLine.find_first_not_of(' ', start), conferenceLine.size());
  return std::string(conferenceLine.substr(start));
}

// The entry of one conference file; empty when it has fewer than six lines.
std::optional<ConferenceEntry> ReadConferenceEntry(const std::string& path) {
  dosfs::File file(path, dosfs::OpenMode::Read);
  datastore::LineReader reader(file, kEntryReadSize);
  std::vector<std::string> lines(kLinesRead);
  for (std::string& line : lines) {
    if (!reader.Next(line)) return std::nullopt;
  }
  file.Close();
  return ConferenceEntry{lines[datastore::kBbsLineNumber - 1],
                         ConferenceDescription(lines[datastore::kConferenceLineNumber - 1])};
}

}  // namespace

std::optional<std::vector<ConferenceEntry>> CollectConferenceEntries(std::string_view fileDir) {
  const std::string dir = ConferenceDir(fileDir);
  const std::string spec = dir + std::string(kConferencePattern);
  int count = 0;
  // The count taken here also caps the loop below, so files that appear between the two searches
  // cannot extend the list.
  if (files::CountFiles(spec, kSearchNormalFiles, count) != files::kOk || count == 0)
    return std::nullopt;
  std::vector<ConferenceEntry> entries;
  entries.reserve(static_cast<std::size_t>(count));
  try {
    int err = files::FindFirstInternal(spec, kSearchNormalFiles);
    for (; err == files::kOk && entries.size() < static_cast<std::size_t>(count);
         err = files::FindNextInternal()) {
      // The buffer is passed at full size and then cut to the returned name length, so no padding
      // blanks end up in the path.
      std::string name(kNameBufferSize, ' ');
      name.resize(static_cast<std::size_t>(files::EntryNameInternal(name)));
      std::optional<ConferenceEntry> entry = ReadConferenceEntry(dir + name);
      if (!entry) return std::nullopt;
      entries.push_back(std::move(*entry));
    }
    // A loop stopped by the cap leaves kOk and one that ran out of files leaves kNoMoreEntries;
    // any other code is a failed search, and the entries gathered so far are dropped.
    if (err != files::kOk && err != files::kNoMoreEntries) return std::nullopt;
  } catch (const dosfs::DosFault&) {
    return std::nullopt;  // an unreadable conference file: nothing to list
  }
  if (entries.empty()) return std::nullopt;
  return entries;
}

std::vector<ListItem> ListOrder(const std::vector<std::string>& registryLines,
                                const std::vector<ConferenceEntry>& entries) {
  // The keys are views into the strings of entries, which must stay unchanged while the map is in
  // use. Indexes are pushed in ascending order, which keeps collection order within a BBS.
  std::unordered_map<std::string_view, std::vector<std::size_t>> byBbs;
  for (std::size_t i = 0; i < entries.size(); ++i) byBbs[entries[i].bbsLine].push_back(i);
  std::vector<ListItem> items;
  for (std::size_t r = 0; r < registryLines.size(); ++r) {
    const auto found = byBbs.find(registryLines[r]);
    if (found == byBbs.end()) continue;
    // A line that stands twice in the registry lists its entries twice, once under each number.
    for (std::size_t entry : found->second) items.push_back({entry, static_cast<int>(r) + 1});
  }
  return items;
}

std::string ListLine(const ConferenceEntry& entry, int registryLine) {
  std::string line = entry.bbsLine.substr(0, entry.bbsLine.size() - kMinListedBbsLine);
  line += '(';
  line += datastore::NumberText(registryLine - 2);
  line += ") ---> ";
  line += entry.description;
  return line;
}

}  // namespace checker
