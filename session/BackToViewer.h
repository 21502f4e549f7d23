// The way back from a screen that covered the viewer (help, the conference list, the
// parse's picture), shared by the viewer's commands and output/.
#pragma once

#include "session/Session.h"

namespace viewer {

// Text mode, the viewer's colours, and the screen saved in ScreenSaveA put back.
void BackToViewerScreen(const SessionState& state);

}  // namespace viewer
