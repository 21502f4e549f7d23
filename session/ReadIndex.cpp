// ReadIndex: the three index files, checked against the message file before use.
#include "session/ReadIndex.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/datastore/LineReader.h"
#include "common/datastore/NumberFiles.h"
#include "session/SessionFiles.h"

namespace viewer {
namespace {

// The 0-based offset just after the given number of lines from a 1-based start;
// none when the file ends first.
std::optional<std::uint64_t> EndOfLines(dosfs::File& file, std::uint64_t start, int lines) {
  file.Seek(start - 1);
  datastore::LineReader reader(file, 4096);
  std::string line;
  for (int n = 0; n < lines; ++n) {
    if (!reader.Next(line)) return std::nullopt;
  }
  return start - 1 + reader.Offset();
}

}  // namespace

void ThrowIndexMismatch(std::string_view dosPath, std::string_view why) {
  throw dosfs::DosFault(kIndexMismatch, std::string(dosPath) + ": " + std::string(why));
}

void ReadIndex(Session& session) {
  const datastore::IndexFiles files = IndexFilesOf(session.state);
  const std::vector<std::int64_t> count = datastore::ReadNumberList(files.mes);
  const std::vector<std::int64_t> starts = datastore::ReadNumberList(files.rec);
  const std::vector<std::int64_t> lineCounts = datastore::ReadNumberList(files.num);

  if (count.empty() || count[0] < 1 || count[0] > kMaxMessages) {
    ThrowIndexMismatch(files.mes, "no message count from 1 to 32767");
  }
  const int messages = static_cast<int>(count[0]);
  if (starts.size() < static_cast<std::size_t>(messages)) {
    ThrowIndexMismatch(files.rec, "fewer positions than messages");
  }
  if (lineCounts.size() < static_cast<std::size_t>(messages)) {
    ThrowIndexMismatch(files.num, "fewer line counts than messages");
  }

  const std::string textPath = MessageFilePath(session.state);
  dosfs::File text(textPath, dosfs::OpenMode::Read);
  const std::uint64_t size = text.Size();

  MessageIndex index;
  index.MessageCount = messages;
  index.MsgStart.assign(messages + 1, 0);
  index.MsgLineCount.assign(messages + 1, 0);
  index.MsgState.assign(messages + 1, MsgStateValue::Nothing);
  std::int64_t previous = 0;
  for (int n = 1; n <= messages; ++n) {
    const std::int64_t start = starts[n - 1];
    const std::int64_t lines = lineCounts[n - 1];
    const bool startFits = start > previous && start <= std::int64_t{kMaxMessageStart} &&
                           (static_cast<std::uint64_t>(start) <= size || (size == 0 && start == 1));
    if (!startFits) ThrowIndexMismatch(files.rec, "a position outside the file or out of order");
    if (lines < 1 || lines > kMaxMessageLines) {
      ThrowIndexMismatch(files.num, "a line count not from 1 to 32767");
    }
    index.MsgStart[n] = static_cast<std::uint32_t>(start);
    index.MsgLineCount[n] = static_cast<int>(lines);
    previous = start;
  }

  if (size == 0) {
    if (messages != 1 || index.MsgLineCount[1] != 1) {
      ThrowIndexMismatch(textPath, "an empty file holds one message of one line");
    }
  } else {
    const std::optional<std::uint64_t> end =
        EndOfLines(text, index.MsgStart[messages], index.MsgLineCount[messages]);
    if (!end) ThrowIndexMismatch(textPath, "the file ends inside its last message");
    const bool full = messages == kMaxMessages || *end + 1 > kMaxMessageStart;
    if (*end < size && !full) ThrowIndexMismatch(textPath, "text after the last message");
    index.Partial = *end < size;
  }
  session.index = std::move(index);
}

}  // namespace viewer
