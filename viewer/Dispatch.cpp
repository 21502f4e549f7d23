// The dispatch loop and what each place runs.
#include "viewer/Dispatch.h"

#include <optional>
#include <string>

#include "common/console/Clock.h"
#include "common/console/console.h"
#include "output/end/Notices.h"
#include "output/marks/Marks.h"
#include "output/merge/MergeKeys.h"
#include "output/progress/MergeIdleDisplay.h"
#include "session/ReadMessage.h"
#include "viewer/KeyTable.h"
#include "viewer/LoadFile.h"
#include "viewer/StartUp.h"
#include "viewer/ViewerScreen.h"
#include "viewer/commands/ScreenCommands.h"

namespace viewer {
namespace {

// The screen left as a fresh start expects it: no clock over the start-up screens.
void StopScreenWork(Session& session) {
  console::ClockShow(0);
  session.viewer.ClockOn = false;
  console::ResetTextWindow();
}

// After the message file was reopened: the message shown, or the file turned out empty.
Next AfterReopening(Session& session, AfterRead read) {
  if (read == AfterRead::EmptyFileNotice) return output::EmptyFileNotice(session);
  return ShowMessage(session);
}

// The key wait arms the idle timer: eight minutes without a key bring the screen
// saver, whose key is used up.
Next WaitKey(Session& session) {
  if (session.viewer.MergeMode) return Next::MergeLoop;
  const term::KeyPair key = console::WaitKeyPairFor(kViewerIdleTicks);
  if (key == term::KeyPair{}) return IdleHandler(session, session.progress);
  return DispatchKey(session, ViewerKeyText(key));
}

// The merge loop's wait has its own timer: ten minutes bring its idle display.
Next MergeLoop(Session& session) {
  if (!session.viewer.MergeMode) return Next::WaitKey;
  const term::KeyPair pressed = console::WaitKeyPairFor(output::kMergeIdleTicks);
  if (pressed == term::KeyPair{}) return output::MergeIdleDisplay(session, session.progress);
  const std::string key = ViewerKeyText(pressed);
  const output::MergeRow* row = output::FindMergeRow(session, key);
  if (row == nullptr) {
    output::MergeWarning(session);
    return Next::MergeLoop;
  }
  if (row->navigation) return DispatchKey(session, key);
  return row->action(session);
}

}  // namespace

Next Dispatch(Session& session, Next place) {
  switch (place) {
    case Next::FullRestart: {
      StopScreenWork(session);
      std::optional<OpenRequest> open = std::move(session.openAtStart);
      session = Session{};
      session.openAtStart = std::move(open);
      return StartUp(session);
    }
    case Next::NewFileRestart:
      StopScreenWork(session);
      return StartUp(session);
    case Next::ScreensRestart:
      return StartScreens(session);
    case Next::LoadFile:
      return LoadFile(session);
    case Next::LoadAtCountCheck:
      return LoadAtCountCheck(session);
    case Next::ShowMessage:
      ReadMessage(session);
      return ShowMessage(session);
    case Next::ContinuePage:
      return ContinuePage(session);
    case Next::TitleAndWaitKey:
      DrawTitleBar(session);
      return Next::WaitKey;
    case Next::WaitKey:
      return WaitKey(session);
    case Next::ReopenFirst:
      return AfterReopening(session, ReopenFirst(session));
    case Next::ReopenKeep:
      return AfterReopening(session, ReopenKeep(session));
    case Next::MergeLoop:
      return MergeLoop(session);
    case Next::End:
      break;
  }
  return Next::End;
}

void RunViewer(Session& session, FaultHandler onFault, Next first) {
  output::FaultGuard guard;
  Next place = first;
  while (place != Next::End) {
    try {
      place = Dispatch(session, place);
    } catch (const dosfs::DosFault& fault) {
      place = onFault(session, guard, fault);
    }
  }
  StopScreenWork(session);
}

}  // namespace viewer
