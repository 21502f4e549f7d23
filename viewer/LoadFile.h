// The loading screen around the loader's work: the title picture, the greeting,
// "WORKING" and the count of messages found, then the viewer screen.
#pragma once

#include "session/Flow.h"
#include "session/Session.h"

namespace viewer {

// Loads CurrentFile: loading screen, index, viewer screen; then the file is reopened
// at message 1 (or the one zekview FILE N asked for).
[[nodiscard]] Next LoadFile(Session& session);

// The load taken up at the stamp's count check: the stamp recorded, the file scanned.
[[nodiscard]] Next LoadAtCountCheck(Session& session);

// The progress count of a scan: written into the screen for every new message, shown
// on the terminal at most once a tick, so a scan of thousands of messages stays cheap.
void ShowScanCount(int messageCount);

}  // namespace viewer
