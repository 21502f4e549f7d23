// Two screens that end in a fresh start: the notice for a message file with nothing in
// it, and the disk-malfunction screen of a failed archive copy.
#pragma once

#include "session/Flow.h"
#include "session/Session.h"

namespace output {

// The file being loaded has length 0: the notice, one beep, 90 ticks. FullRestart.
viewer::Next EmptyFileNotice(viewer::Session& session);

// Back to the start directory, files closed, the background image with the three
// lines about the disk, 180 ticks. FullRestart (which forgets all state).
viewer::Next DiskMalfunctionScreen(viewer::Session& session);

}  // namespace output
