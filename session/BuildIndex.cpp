// BuildIndex: one pass over the file, line by line.
#include "session/BuildIndex.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "common/datastore/DataFiles.h"
#include "common/datastore/LineReader.h"
#include "common/datastore/NumberFiles.h"
#include "common/datastore/NumberLine.h"
#include "session/SessionFiles.h"

namespace viewer {

void BuildIndex(const SessionState& state, const ScanProgress& progress) {
  dosfs::File text(MessageFilePath(state), dosfs::OpenMode::Read);
  const datastore::IndexFiles files = IndexFilesOf(state);
  // Emptied before the scan: one that fails part-way must not leave the index of an
  // older file under this name, which the stamp just recorded would vouch for.
  dosfs::WriteWholeFile(files.rec, "");
  dosfs::WriteWholeFile(files.num, "");
  dosfs::WriteWholeFile(files.mes, "");

  datastore::LineReader reader(text);
  std::string_view line;  // seen in place: the scan copies no line
  // The first line belongs to message 1 whatever it holds; an empty file still makes
  // one message of one line.
  reader.NextView(line);
  int messages = 1;
  int lines = 1;
  std::string starts = datastore::NumberLine(1);
  std::string lineCounts;
  if (progress) progress(messages);

  while (reader.NextView(line)) {
    if (line == datastore::kSeparatorLine || lines == kMaxMessageLines) {
      // The line's own first byte, whatever the line ends of the file are.
      const std::uint64_t start = reader.LineStart() + 1;
      if (messages == kMaxMessages || start > kMaxMessageStart) break;
      ++messages;
      starts += datastore::NumberLine(static_cast<std::int64_t>(start));
      lineCounts += datastore::NumberLine(lines);
      lines = 0;
      if (progress) progress(messages);
    }
    ++lines;
  }
  lineCounts += datastore::NumberLine(lines);

  dosfs::WriteWholeFile(files.rec, starts);
  dosfs::WriteWholeFile(files.num, lineCounts);
  datastore::WriteCount(files.mes, messages);
}

}  // namespace viewer
