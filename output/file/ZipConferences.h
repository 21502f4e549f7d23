// The File menu's "Zip up Conferences": every conference file of the data directory
// packed into "(ZEKCON).ZIP" by the archiver command line, the archive copied to the
// start folder, and the question whether to erase the conferences.
#pragma once

#include "session/Flow.h"
#include "session/Session.h"

namespace output {

// An archive already in the start folder is updated, not replaced: after an erase it
// is the only copy of the conferences it holds, so it is only ever replaced whole.
// No conference file: nothing is zipped or asked. A failed copy shows the
// disk-malfunction screen (FullRestart); the conferences erased start over at the
// picker (NewFileRestart); otherwise the viewer screen comes back (WaitKey), as after
// a zip that failed or was refused (a read-only install), its reason shown, nothing
// erased.
[[nodiscard]] viewer::Next ZipConferences(viewer::Session& session);

// Load a new file, and the zip's "Start Over": files closed, the index, the message
// and both screen buffers forgotten, the picker again without the title picture.
[[nodiscard]] viewer::Next StartOverWithNewFile(viewer::Session& session);

}  // namespace output
