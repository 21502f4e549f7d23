// Counting the messages past the index, one pass over the text left out.
#include "session/Unreached.h"

#include <string_view>

#include "common/datastore/DataFiles.h"
#include "common/datastore/LineReader.h"
#include "session/SessionFiles.h"

namespace viewer {

std::int64_t MessagesBeyondReach(const Session& session) {
  const MessageIndex& index = session.index;
  if (!index.Partial || index.MessageCount < 1) return 0;
  dosfs::File text(MessageFilePath(session.state), dosfs::OpenMode::Read);
  // No index entry tells where the left-out text begins, so the walk starts at the last indexed
  // message and passes over its lines.
  text.Seek(index.MsgStart[index.MessageCount] - 1);
  datastore::LineReader reader(text);
  std::string_view line;
  for (int n = 0; n < index.MsgLineCount[index.MessageCount]; ++n) {
    if (!reader.NextView(line)) return 0;
  }
  // The first left-out line counts as a message whatever it holds. Taking it here keeps a
  // separator in that place from counting twice.
  if (!reader.NextView(line)) return 0;
  std::int64_t messages = 1;
  while (reader.NextView(line)) {
    if (line == datastore::kSeparatorLine) ++messages;
  }
  return messages;
}

}  // namespace viewer
