// BuildIndex: the separator scan, kept as a message index or written to the index files.
#include "session/BuildIndex.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/datastore/DataFiles.h"
#include "common/datastore/NumberFiles.h"
#include "common/datastore/NumberLine.h"
#include "session/ReadIndex.h"
#include "session/SessionFiles.h"

namespace viewer {
namespace {

template <typename Number>
std::string NumberLines(const std::vector<Number>& values) {
  std::string text;
  for (const Number value : values) text += datastore::NumberLine(value);
  return text;
}

}  // namespace

MessageIndex ScanMessageFile(const SessionState& state, const ScanProgress& progress) {
  dosfs::File text(MessageFilePath(state), dosfs::OpenMode::Read);
  return IndexOf(datastore::ScanSeparators(text, progress));
}

void BuildIndex(const SessionState& state, const ScanProgress& progress) {
  dosfs::File text(MessageFilePath(state), dosfs::OpenMode::Read);
  const datastore::IndexFiles files = IndexFilesOf(state);
  // Emptied before the scan: one that fails part-way must not leave the index of an
  // older file under this name, which the stamp just recorded would vouch for.
  dosfs::WriteWholeFile(files.rec, "");
  dosfs::WriteWholeFile(files.num, "");
  dosfs::WriteWholeFile(files.mes, "");
  const datastore::IndexLists lists = datastore::ScanSeparators(text, progress);
  dosfs::WriteWholeFile(files.rec, NumberLines(lists.starts));
  dosfs::WriteWholeFile(files.num, NumberLines(lists.lineCounts));
  datastore::WriteCount(files.mes, static_cast<std::int64_t>(lists.starts.size()));
}

}  // namespace viewer
