// Keys P and W: the " Print Menu " or the " Save to Disk " menu over the dimmed
// message, by WriteMode, with its column sweep, the refusal to write into MYZEK.TXT
// while it is the file viewed, and the add-or-replace question before a save.
#pragma once

#include "session/Flow.h"
#include "session/Session.h"

namespace output {

// Runs the menu for the session's WriteMode (print or save). A chosen selection
// runs its batch and ends on the message the batch started from (ShowMessage);
// "Quit (ESC)", ESC and the refusal go back to the key loop (WaitKey) with WriteMode Printer.
[[nodiscard]] viewer::Next PrintOrSaveMenu(viewer::Session& session);

}  // namespace output
