// The viewer screen given back from ScreenSaveA.
#include "session/BackToViewer.h"

#include "common/console/console.h"

namespace viewer {

using namespace console::colours;

void BackToViewerScreen(const SessionState& state) {
  console::SetTextMode();
  console::SetColor(kLightGrey, kBlue, kBlue);
  console::ClearScreen();
  console::RestoreScreen(state.ScreenSaveA);
}

}  // namespace viewer
