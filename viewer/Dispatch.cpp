// The dispatch loop and what each place runs.
#include "viewer/Dispatch.h"

#include <optional>
#include <string>

#include "common/console/clock.h"
#include "common/console/console.h"
#include "output/Marks.h"
#include "output/MergeKeys.h"
#include "viewer/KeyTable.h"
#include "viewer/LoadFile.h"
#include "viewer/StartUp.h"
#include "viewer/ViewerScreen.h"
#include "viewer/session/ReadMessage.h"

namespace viewer {
namespace {

// The screen left as a fresh start expects it: no clock over the start-up screens.
void StopScreenWork(Session& session) {
  console::ClockShow(0);
  session.viewer.ClockOn = 0;
  console::ResetTextWindow();
}

// After a message was asked for: shown, or the file turned out empty.
Next AfterReading(Session& session, AfterRead read) {
  switch (read) {
    case AfterRead::ShowMessage:
      return ShowMessage(session);
    case AfterRead::EmptyFileNotice:
      return Next::FullRestart;
    case AfterRead::ReturnToCaller:
      break;
  }
  return Next::WaitKey;
}

Next WaitKey(Session& session) {
  if (session.viewer.MergeMode == 1) return Next::MergeLoop;
  return DispatchKey(session, ReadViewerKey());
}

Next MergeLoop(Session& session) {
  if (session.viewer.MergeMode == 0) return Next::WaitKey;
  const std::string key = ReadViewerKey();
  const output::MergeRow* row = output::FindMergeRow(session, key);
  if (row == nullptr) {
    output::MergeWarning(session);
    return Next::MergeLoop;
  }
  if (row->navigation) return DispatchKey(session, key);
  return row->action != nullptr ? row->action(session) : Next::MergeLoop;
}

// A fault as the loop remembers it, to know it again.
struct FaultSeen {
  Next place;
  int code;
  std::string text;
  bool operator==(const FaultSeen&) const = default;
};

}  // namespace

Next Dispatch(Session& session, Next place) {
  switch (place) {
    case Next::FullRestart:
      StopScreenWork(session);
      session = Session{};
      return StartUp(session);
    case Next::NewFileRestart:
      StopScreenWork(session);
      return StartUp(session);
    case Next::ScreensRestart:
      return StartScreens(session);
    case Next::LoadAfterDissolve:
      return LoadFile(session);
    case Next::LoadAtCountCheck:
      return LoadAtCountCheck(session);
    case Next::ShowMessage:
      return AfterReading(session, ReadMessage(session));
    case Next::ContinuePage:
      return ContinuePage(session);
    case Next::TitleAndWaitKey:
      DrawTitleBar(session);
      return Next::WaitKey;
    case Next::WaitKey:
      return WaitKey(session);
    case Next::ReopenFirst:
      return AfterReading(session, ReopenFirst(session));
    case Next::ReopenKeep:
      return AfterReading(session, ReopenKeep(session));
    case Next::MergeLoop:
      return MergeLoop(session);
    case Next::End:
      break;
  }
  return Next::End;
}

void RunViewer(Session& session, FaultHandler onFault, Next first) {
  std::optional<FaultSeen> lastFault;
  Next place = first;
  while (place != Next::End) {
    try {
      place = Dispatch(session, place);
      lastFault.reset();
    } catch (const dosfs::DosFault& fault) {
      if (onFault == nullptr) throw;
      const FaultSeen seen{place, fault.code(), fault.what()};
      const bool again = lastFault == seen;
      lastFault = seen;
      const Next answer = onFault(session, fault);
      place = again ? Next::End : answer;
    }
  }
  StopScreenWork(session);
}

}  // namespace viewer
