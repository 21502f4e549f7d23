// The message file kept open while the viewer runs, and the reading of one message
// from it into MsgLines.
#pragma once

#include "session/Session.h"

namespace viewer {

// Where the caller goes on after a message was asked for.
enum class AfterRead {
  ReturnToCaller,   // a LoadOnly flag is set: the batch that asked goes on
  ShowMessage,      // the viewer shows the message now in MsgLines
  EmptyFileNotice,  // the file has nothing in it: the notice, then a restart
};

// Fills MsgLines and LineCount with the lines of CurrentMsg (brought into
// 1..MessageCount first), opening MsgFile when it is closed. ReturnToCaller when a
// LoadOnly flag is set, else ShowMessage. Throws dosfs::DosFault, kIndexMismatch
// when the file ends before the message's last line.
[[nodiscard]] AfterRead ReadMessage(Session& session);

// Open MsgFile anew and read CurrentMsg (ReopenKeep) or message 1 (ReopenFirst);
// EmptyFileNotice, with nothing read, for a file of length 0.
[[nodiscard]] AfterRead ReopenKeep(Session& session);
[[nodiscard]] AfterRead ReopenFirst(Session& session);

// Forgets the message index and the current message and closes MsgFile: every load
// starts from nothing, batches included, so a flag left by a batch that a fault
// ended cannot keep the next load's messages off the screen.
void ReleaseMessageIndex(Session& session);

}  // namespace viewer
