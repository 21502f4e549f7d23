// The DOS shell and the conference list.
#include "viewer/commands/ShellCommands.h"

#include <string>

#include "common/console/Clock.h"
#include "common/console/Effects.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "platform/shell/shell.h"
#include "session/BackToViewer.h"
#include "session/ProgramShell.h"
#include "session/StartPaths.h"

namespace viewer {

using namespace console::colours;

void DosShell(Session& session) {
  SessionState& state = session.state;
  console::ClockShow(0);
  console::SaveScreen(state.ScreenSaveA);
  console::CurtainClear();
  console::ScrollOut();
  console::LoadScreenImageOrBlank(datastore::kBackgroundImage);
  console::ScrollIn();
  const std::string hint = state.UserName + ", type EXIT from anywhere to return to ZEKVIEW.";
  console::PrintAt(8, 2, kLightCyan, kBlue, hint);

  shell::ShellContext context = SuiteProgramContext(state);
  // The terminal the shell gets does not show the screen model: the hint goes with it.
  context.suspendScreen = [&hint] {
    console::SuspendScreen();
    console::WriteConsoleDevice(hint + "\r\n");
  };
  shell::RunCommandLine("", context);

  console::SetColor(kLightGrey, kBlue, kBlue);
  ReturnToStartDirectory(state);
  console::ClearScreen();
  console::RollInScreen(state.ScreenSaveA);
  console::ClockShow(1);
}

Next ShowConferenceList(Session& session) {
  SessionState& state = session.state;
  // The save has to come before the mode change and the picture, since BackToViewerScreen rebuilds
  // the viewer from ScreenSaveA alone.
  console::SaveScreen(state.ScreenSaveA);
  console::SetGraphicsMode();
  console::LoadScreenImageOrBlank(state.FileDir + std::string(datastore::kTitlePicture));
  console::PrintAt(23, 2, "Printing the Conference list ");
  console::PrintAt(24, 2, "for your pleasure " + state.UserName + " :)");
  console::Pause(36);
  shell::RunCommandLine("zekcheck.exe print", SuiteProgramContext(state));
  BackToViewerScreen(state);
  return Next::WaitKey;
}

}  // namespace viewer
