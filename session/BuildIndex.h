// The scan of a message file into messages: message 1 begins at byte 1, every later
// SeparatorLine begins a new message; the positions and line counts go to the three
// index files in the data directory.
#pragma once

#include "common/datastore/MessageIndex.h"
#include "session/Session.h"

namespace viewer {

// Told the number of messages found so far: 1 at the start, then at every new one.
using ScanProgress = datastore::ScanProgress;

// Scans FileDir + CurrentFile into a message index (datastore::ScanSeparators), every
// MsgState Nothing; a file too long for an index is Partial. Throws dosfs::DosFault.
[[nodiscard]] MessageIndex ScanMessageFile(const SessionState& state,
                                           const ScanProgress& progress = {});

// The scan written to the file's ".rec", ".num" and ".mes". Throws dosfs::DosFault.
void BuildIndex(const SessionState& state, const ScanProgress& progress = {});

}  // namespace viewer
