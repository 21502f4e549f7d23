// The message file kept open while the viewer runs, and the reading of one message
// from it into MsgLines.
#pragma once

#include <string_view>
#include <vector>

#include "common/datastore/MessageStream.h"
#include "session/Session.h"

namespace viewer {

// Where the viewer goes on after it reopened the message file.
enum class AfterRead {
  ShowMessage,      // the viewer shows the message now in MsgLines
  EmptyFileNotice,  // the file has nothing in it: the notice, then a restart
};

// Fills MsgLines and LineCount with the lines of CurrentMsg (brought into
// 1..MessageCount first), opening MsgFile when it is closed; the viewer shows them,
// a batch prints, saves, searches or files them. Throws dosfs::DosFault,
// kIndexMismatch when the file ends before the message's last line.
void ReadMessage(Session& session);

// The lines of message msg of the loaded file out of a stream over it, for the batches
// that go through the file in order (print, save, parse); MsgLines stay as they are.
// Throws dosfs::DosFault, kIndexMismatch when the file ends before the message's last
// line.
const std::vector<std::string_view>& StreamMessage(const Session& session,
                                                   datastore::MessageStream& stream, int msg);

// Open MsgFile anew and read CurrentMsg (ReopenKeep) or message 1 (ReopenFirst);
// EmptyFileNotice, with nothing read, for a file of length 0.
[[nodiscard]] AfterRead ReopenKeep(Session& session);
[[nodiscard]] AfterRead ReopenFirst(Session& session);

// Forgets the message index and the current message and closes MsgFile: every load
// starts from nothing.
void ReleaseMessageIndex(Session& session);

}  // namespace viewer
