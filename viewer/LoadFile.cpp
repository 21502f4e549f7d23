// The loader's screens.
#include "viewer/LoadFile.h"

#include <cstdint>
#include <string>

#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "session/Greeting.h"
#include "session/LoadIndex.h"
#include "session/SessionFiles.h"
#include "session/StandardDialog.h"
#include "session/Unreached.h"
#include "viewer/OpenAtHit.h"
#include "viewer/ViewerScreen.h"

namespace viewer {
namespace {

constexpr int kGreetingRow = 22;
constexpr int kWorkingRow = 24;
constexpr int kCountCol = 25;
constexpr int kBeyondReachRow = 20;
constexpr int kBeyondReachTicks = 90;

// A file past the 16-bit counts opens with its rest out of reach: the loading screen
// says how many messages that leaves out, long enough to be read.
void TellWhatIsBeyondReach(const Session& session) {
  const std::int64_t beyond = MessagesBeyondReach(session);
  if (beyond == 0) return;
  const std::string fit = std::to_string(session.index.MessageCount);
  console::PrintAt(kBeyondReachRow, 2, "Only the first " + fit + " messages fit;");
  console::PrintAt(
      kBeyondReachRow + 1, 2,
      std::to_string(beyond) + (beyond == 1 ? " more is" : " more are") + " out of reach.");
  console::Pause(kBeyondReachTicks);
}

// The loaded index on the viewer screen; an index kept in memory because the folder
// is read-only is said once a session, as nothing can be saved there.
Next OpenViewer(Session& session, IndexSource source) {
  TellWhatIsBeyondReach(session);
  console::Pause(18);
  console::SetTextMode();
  console::Pause(6);
  BuildViewerScreen(session);
  if (source == IndexSource::InMemory && !session.state.ReadOnlyNoticed) {
    session.state.ReadOnlyNoticed = true;
    StandardNotice(ReadOnlyInstallText(session.state), kStandardNoticeTicks);
  }
  return OpenLoadedFile(session);
}

}  // namespace

// The count goes into the screen on each call, but a frame is presented only when the tick differs
// from the last one presented: five calls within one tick give one frame. The static keeps that
// tick between calls and between loads.
void ShowScanCount(int messageCount) {
  static std::uint64_t shownAt = 0;
  console::PrintAt(kWorkingRow, kCountCol, std::to_string(messageCount));
  const std::uint64_t now = console::TickCount();
  if (now != shownAt) {
    shownAt = now;
    console::PresentFrame();
  }
}

Next LoadFile(Session& session) {
  console::FlushKeys();
  console::SetGraphicsMode();
  console::LoadScreenImageOrBlank(session.state.FileDir + std::string(datastore::kTitlePicture));
  const std::string greeting = GreetOnLoad(session.state, console::TimeOfDay().hour);
  console::PrintAt(kGreetingRow, 2, greeting);
  console::PrintAt(kWorkingRow, 17, "WORKING");
  const IndexSource source = LoadIndex(session, ShowScanCount);
  return OpenViewer(session, source);
}

Next LoadAtCountCheck(Session& session) {
  const IndexSource source = RescanIndex(session, ShowScanCount);
  return OpenViewer(session, source);
}

}  // namespace viewer
