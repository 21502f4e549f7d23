// Fuzzes zekfind's search of one message file whose text and index files come from the
// input: whatever the index holds, the file is searched (by the index when it fits,
// else cut at its separators) without a fault; the messages cut are at most 32767,
// start at rising offsets inside the file, the first at 0 when scanned (an empty
// file has none); every hit line names the file, and --count finds as many as the listing.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "finder/FileSearch.h"
#include "finder/FindQuery.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"
#include "platform/dosfs/dosfs.h"

namespace {

using fuzz::Check;

constexpr char kPart = '\x01';  // between the text, ".rec", ".num" and ".mes"

std::vector<std::string_view> Parts(std::string_view bytes) {
  std::vector<std::string_view> parts;
  for (int n = 0; n < 3; ++n) {
    const std::size_t at = bytes.find(kPart);
    parts.push_back(bytes.substr(0, at));
    bytes = at == std::string_view::npos ? std::string_view() : bytes.substr(at + 1);
  }
  parts.push_back(bytes);
  return parts;
}

finder::FileOutcome Search(const finder::SearchTarget& target, const finder::FindQuery& query,
                           finder::PreparedFile& file) {
  file = finder::PrepareFile(target);
  std::atomic<std::uint64_t> progress{0};
  std::string sunk;
  finder::FileOutcome outcome = finder::SearchPreparedFile(
      file, query, progress, [&](std::string& lines) { sunk += lines, lines.clear(); });
  outcome.hitLines = sunk + outcome.hitLines;
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dosfs::ConfigureDrives("D=" + fuzz::TempFolderRemovedAtExit("zek-find-fuzz").string());
  return 0;
}

// Byte 0: bit 0 the file has index files, bit 1 --header, bits 2-3 the word ("A", "=",
// "ab", a code-page letter); then the text, ".rec", ".num" and ".mes" split at 0x01.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::vector<std::string_view> parts =
      Parts(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  dosfs::WriteWholeFile("D:\\(01)0.TXT", parts[0]);
  dosfs::WriteWholeFile("D:\\(01)0.REC", parts[1]);
  dosfs::WriteWholeFile("D:\\(01)0.NUM", parts[2]);
  dosfs::WriteWholeFile("D:\\(01)0.MES", parts[3]);
  finder::SearchTarget target{"(01)0", "D:\\(01)0.TXT", std::nullopt};
  if (data[0] & 1)
    target.index = datastore::IndexFiles{"D:\\(01)0.REC", "D:\\(01)0.NUM", "D:\\(01)0.MES"};
  static const char* const kWords[] = {"A", "=", "AB", "\x82"};
  finder::FindQuery query;
  query.words = {kWords[(data[0] >> 2) & 3]};
  query.headerOnly = (data[0] & 2) != 0;

  finder::PreparedFile file;
  const finder::FileOutcome listed = Search(target, query, file);
  Check(listed.problem.empty());
  Check(file.starts.empty() == parts[0].empty() && file.starts.size() <= 32767);
  Check(file.starts.size() == file.lineCounts.size());
  for (std::size_t n = 0; n < file.starts.size(); ++n) {
    Check(n == 0 || file.starts[n] > file.starts[n - 1]);
    Check(file.starts[n] <= parts[0].size());
    Check(file.lineCounts[n] >= 1 && file.lineCounts[n] <= 32767);
  }
  if (file.scan && !file.starts.empty()) Check(file.starts[0] == 0);
  Check(listed.hits <= static_cast<int>(file.starts.size()));

  int lines = 0;
  for (std::size_t at = 0; at < listed.hitLines.size(); ++lines) {
    const std::size_t end = listed.hitLines.find('\n', at);
    Check(end != std::string::npos);
    Check(listed.hitLines.compare(at, 13, "(01)0        ") == 0);
    at = end + 1;
  }
  Check(lines == listed.hits);

  query.countOnly = true;
  finder::PreparedFile again;
  const finder::FileOutcome counted = Search(target, query, again);
  Check(counted.hits == listed.hits && counted.hitLines.empty());
  return 0;
}
