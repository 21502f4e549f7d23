// The viewer screen given back from ScreenSaveA.
#include "session/BackToViewer.h"

#include "common/console/console.h"

namespace viewer {

void BackToViewerScreen(const SessionState& state) {
  console::SetTextMode();
  console::SetColor(7, 1, 1);
  console::ClearScreen();
  console::RestoreScreen(state.ScreenSaveA);
}

}  // namespace viewer
