// The merge loop's idle display.
#include "output/progress/MergeIdleDisplay.h"

#include "common/console/console.h"
#include "session/ViewerRows.h"

namespace output {

using namespace console::colours;

viewer::Next MergeIdleDisplay(viewer::Session& session, ProgressState& progress) {
  ArmProgress(progress);
  console::ResetTextWindow();
  // With the display already up, saving again would put the graphics screen over the text screen
  // kept in ScreenSaveA.
  if (!progress.IdleDisplay) {
    console::SaveScreen(session.state.ScreenSaveA);
    console::SetGraphicsMode();
    progress.IdleDisplay = true;
  }
  for (;;) {
    // With 30 ticks gone the wait is 61; from 91 on it is 0, as the unsigned subtraction would
    // wrap round to a huge wait.
    const std::uint64_t waited = console::TickCount() - progress.lastFigure;
    const term::KeyPair key =
        console::WaitKeyPairFor(waited >= kProgressTicks ? 0 : kProgressTicks - waited);
    // An empty pair means the time ran out without a key.
    if (key != term::KeyPair{}) break;
    ProgressBetweenSteps(progress);
  }
  DisarmProgress(progress);
  progress.IdleDisplay = false;
  console::SetTextMode();
  console::SetColor(kLightGrey, kBlue, kBlue);
  console::ClearScreen();
  console::SetTextWindow(viewer::kFirstTextRow, viewer::kLastTextRow);
  console::RestoreScreen(session.state.ScreenSaveA);
  return viewer::Next::WaitKey;
}

}  // namespace output
