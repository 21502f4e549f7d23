// ReadMessage: one seek, then the message's lines.
#include "session/ReadMessage.h"

#include <algorithm>
#include <cstddef>

#include "common/datastore/LineReader.h"
#include "session/ReadIndex.h"
#include "session/SessionFiles.h"

namespace viewer {
namespace {

// One read holds a message of a page or two.
constexpr std::size_t kMessageReadBlock = 4096;

// Replacing the file closes the one open before.
void OpenMsgFile(Session& session) {
  session.current.MsgFile = dosfs::File(MessageFilePath(session.state), dosfs::OpenMode::Read);
}

}  // namespace

void ReadMessage(Session& session) {
  const MessageIndex& index = session.index;
  CurrentMessage& current = session.current;
  // With MessageCount 0 the clamp below would get an upper bound under its lower one, which
  // std::clamp does not allow, so an empty index stops here.
  if (index.MessageCount < 1) ThrowIndexMismatch(MessageFilePath(session.state), "no index");
  current.CurrentMsg = std::clamp(current.CurrentMsg, 1, index.MessageCount);
  if (!current.MsgFile.IsOpen()) OpenMsgFile(session);

  const int lines = index.MsgLineCount[current.CurrentMsg];
  // MsgStart counts bytes from 1 and Seek from 0: a message at 1 is read from offset 0.
  current.MsgFile.Seek(index.MsgStart[current.CurrentMsg] - 1);
  datastore::LineReader reader(current.MsgFile, kMessageReadBlock);
  // Kept strings keep their room, so paging through a file allocates little.
  current.MsgLines.resize(lines + 1);
  current.MsgLines[0].clear();
  for (int n = 1; n <= lines; ++n) {
    if (!reader.Next(current.MsgLines[n])) {
      // Both are emptied before the throw, so whoever catches the fault finds no half-read message
      // mixed with lines of the one before.
      current.LineCount = 0;
      current.MsgLines.resize(1);
      ThrowIndexMismatch(MessageFilePath(session.state), "the file ends inside a message");
    }
  }
  current.LineCount = lines;
}

const std::vector<std::string_view>& StreamMessage(const Session& session,
                                                   datastore::MessageStream& stream, int msg) {
  const MessageIndex& index = session.index;
  // msg is used as it comes, without the clamp of ReadMessage, so the caller must keep it within
  // 1..MessageCount.
  if (!stream.Read(index.MsgStart[msg] - 1, index.MsgLineCount[msg]))
    ThrowIndexMismatch(MessageFilePath(session.state), "the file ends inside a message");
  return stream.Lines();
}

AfterRead ReopenKeep(Session& session) {
  OpenMsgFile(session);
  // Asked before ReadMessage, which would end in a fault on an empty file instead of leading to
  // the notice.
  if (session.current.MsgFile.Size() == 0) return AfterRead::EmptyFileNotice;
  ReadMessage(session);
  return AfterRead::ShowMessage;
}

AfterRead ReopenFirst(Session& session) {
  session.current.CurrentMsg = 1;
  return ReopenKeep(session);
}

void ReleaseMessageIndex(Session& session) {
  session.index = MessageIndex{};
  // The old MsgFile goes with the old record. CurrentMsg falls to 0, which the next ReadMessage
  // brings up to 1.
  session.current = CurrentMessage{};
}

}  // namespace viewer
