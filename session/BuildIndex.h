// The scan of a message file into messages: message 1 begins at byte 1, every later
// SeparatorLine begins a new message; the positions and line counts go to the three
// index files in the data directory.
#pragma once

#include <functional>
#include <vector>

#include "session/Session.h"

namespace viewer {

// Told the number of messages found so far: 1 at the start, then at every new one.
using ScanProgress = std::function<void(int messageCount)>;

// Scans FileDir + CurrentFile into a message index, every MsgState Nothing. A message
// reaching kMaxMessageLines lines goes on as a new message, so that every line stays
// within reach; no message is begun past kMaxMessages or kMaxMessageStart, and the
// rest of such a file is left out of the index (Partial). Throws dosfs::DosFault.
[[nodiscard]] MessageIndex ScanMessageFile(const SessionState& state,
                                           const ScanProgress& progress = {});

// The scan written to the file's ".rec", ".num" and ".mes". Throws dosfs::DosFault.
void BuildIndex(const SessionState& state, const ScanProgress& progress = {});

}  // namespace viewer
