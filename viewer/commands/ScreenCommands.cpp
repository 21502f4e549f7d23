// Help and the idle handler.
#include "viewer/commands/ScreenCommands.h"

#include "common/console/Effects.h"
#include "common/console/console.h"
#include "common/dialogs/SessionDialogs.h"
#include "output/progress/MergeIdleDisplay.h"
#include "session/BackToViewer.h"
#include "session/ViewerRows.h"

namespace viewer {

Next ShowViewerHelp(Session& session) {
  console::SaveScreen(session.state.ScreenSaveA);
  try {
    dialogs::ShowHelp();
  } catch (const dosfs::DosFault&) {
    // Without its image the help is a blank screen, left by a key as the help is.
    console::WaitKeyPair();
    console::FlushKeys();
  }
  BackToViewerScreen(session.state);
  return Next::WaitKey;
}

Next IdleHandler(Session& session, output::ProgressState& progress) {
  console::SetTextWindow(kTitleRow, kLastTextRow);
  if (progress.IdleDisplay) return output::MergeIdleDisplay(session, progress);
  console::SaveScreen(session.state.ScreenSaveA);
  console::ScreenSaver();
  BackToViewerScreen(session.state);
  console::SetTextWindow(kFirstTextRow, kLastTextRow);
  return Next::WaitKey;
}

}  // namespace viewer
