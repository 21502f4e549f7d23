// The directories of a session, fixed once at start from the drive and directory the
// program was started in: every later path is built from them.
#pragma once

#include "session/Session.h"

namespace viewer {

// StartDrive, StartDirectory, ProgramDir, FileDir, DataDirBare and DataDir from the
// current drive and its current directory. At a root, StartDirectory is "C:\" and
// ProgramDir keeps its one backslash; DataDir is ProgramDir + "Zekdat\" either way.
void SetStartPaths(SessionState& state);

// Makes StartDrive the current drive and StartDirectory its current directory again,
// wherever the program (or a fault) left them. False when either is gone; it never
// throws, as the fault handler and the screens after the DOS shell call it.
bool ReturnToStartDirectory(const SessionState& state);

}  // namespace viewer
