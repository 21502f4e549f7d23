// The end of a session: the question "Are you sure", and the farewell that notes the
// session as ended in "online.dat", shows the closing screens and ends the program.
#pragma once

#include "session/Flow.h"
#include "session/Session.h"

namespace output {

// ForcedExit (ESC in a key loop) asks first, in the standard dialog; without it straight
// to the farewell. ForcedExit is false afterwards. End after the farewell; WaitKey when the
// user stays, with the screen as it was and the colour light grey on blue.
viewer::Next EndQuestion(viewer::Session& session, bool& ForcedExit);

// "online.dat" of the program directory back to "NO" (a disk that refuses it does not
// keep the user in), the session-ended screen, the farewell picture with its texts,
// then text mode and all files closed. Returns End: the program ends.
viewer::Next FarewellSequence(viewer::Session& session);

// Rewrites "online.dat" of the program directory with "NO"; false when the disk
// refused. The session is over either way.
bool NoteSessionEnded(const viewer::SessionState& state);

// Closes every file the session holds open.
void CloseSessionFiles(viewer::Session& session);

}  // namespace output
