// The commands that hand the terminal to another program: the DOS shell (key "D") and
// the conference list that zekcheck prints (key "O").
#pragma once

#include "session/Flow.h"
#include "session/Session.h"

namespace viewer {

// The clock stopped, the screen rolled away to the background with the hint to type
// EXIT (also printed on the terminal the shell is given), the interactive shell until
// the user leaves it, then the start drive and directory made current again, the screen
// rolled back and the clock started. The key loop goes on testing the key.
void DosShell(Session& session);

// The title picture with its two lines for 36 ticks, then "zekcheck.exe print" through
// the command interpreter (its output and status unexamined), then the viewer screen
// back. WaitKey.
Next ShowConferenceList(Session& session);

}  // namespace viewer
