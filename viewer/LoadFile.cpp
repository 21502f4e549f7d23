// The loader's screens.
#include "viewer/LoadFile.h"

#include <string>

#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "session/Greeting.h"
#include "session/LoadIndex.h"
#include "viewer/ViewerScreen.h"

namespace viewer {
namespace {

constexpr int kGreetingRow = 22;
constexpr int kWorkingRow = 24;
constexpr int kCountCol = 25;

// The loaded index on the viewer screen.
Next OpenViewer(Session& session) {
  console::Pause(18);
  console::SetTextMode();
  console::Pause(6);
  BuildViewerScreen(session);
  return Next::ReopenFirst;
}

}  // namespace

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
  (void)LoadIndex(session, ShowScanCount);
  return OpenViewer(session);
}

Next LoadAtCountCheck(Session& session) {
  RescanIndex(session, ShowScanCount);
  return OpenViewer(session);
}

}  // namespace viewer
