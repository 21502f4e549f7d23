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
namespace {

std::string NumberLines(const std::vector<std::uint32_t>& values) {
  std::string text;
  for (const std::uint32_t value : values) text += datastore::NumberLine(value);
  return text;
}

std::string NumberLines(const std::vector<int>& values) {
  std::string text;
  for (const int value : values) text += datastore::NumberLine(value);
  return text;
}

MessageIndex Scan(dosfs::File& text, const ScanProgress& progress) {
  datastore::LineReader reader(text);
  std::string_view line;  // seen in place: the scan copies no line
  // The first line belongs to message 1 whatever it holds; an empty file still makes
  // one message of one line.
  reader.NextView(line);
  MessageIndex index;
  index.MessageCount = 1;
  index.MsgStart = {0, 1};
  index.MsgLineCount = {0};
  int lines = 1;
  if (progress) progress(index.MessageCount);

  while (reader.NextView(line)) {
    if (line == datastore::kSeparatorLine || lines == kMaxMessageLines) {
      // The line's own first byte, whatever the line ends of the file are.
      const std::uint64_t start = reader.LineStart() + 1;
      if (index.MessageCount == kMaxMessages || start > kMaxMessageStart) {
        index.Partial = true;
        break;
      }
      ++index.MessageCount;
      index.MsgStart.push_back(static_cast<std::uint32_t>(start));
      index.MsgLineCount.push_back(lines);
      lines = 0;
      if (progress) progress(index.MessageCount);
    }
    ++lines;
  }
  index.MsgLineCount.push_back(lines);
  index.MsgState.assign(index.MessageCount + 1, MsgStateValue::Nothing);
  return index;
}

}  // namespace

MessageIndex ScanMessageFile(const SessionState& state, const ScanProgress& progress) {
  dosfs::File text(MessageFilePath(state), dosfs::OpenMode::Read);
  return Scan(text, progress);
}

void BuildIndex(const SessionState& state, const ScanProgress& progress) {
  dosfs::File text(MessageFilePath(state), dosfs::OpenMode::Read);
  const datastore::IndexFiles files = IndexFilesOf(state);
  // Emptied before the scan: one that fails part-way must not leave the index of an
  // older file under this name, which the stamp just recorded would vouch for.
  dosfs::WriteWholeFile(files.rec, "");
  dosfs::WriteWholeFile(files.num, "");
  dosfs::WriteWholeFile(files.mes, "");
  const MessageIndex index = Scan(text, progress);
  dosfs::WriteWholeFile(files.rec, NumberLines(std::vector<std::uint32_t>(
                                       index.MsgStart.begin() + 1, index.MsgStart.end())));
  dosfs::WriteWholeFile(files.num, NumberLines(std::vector<int>(index.MsgLineCount.begin() + 1,
                                                                index.MsgLineCount.end())));
  datastore::WriteCount(files.mes, index.MessageCount);
}

}  // namespace viewer
