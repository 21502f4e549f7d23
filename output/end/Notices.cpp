// The empty-file notice and the disk-malfunction screen.
#include "output/end/Notices.h"

#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "output/end/EndOfSession.h"
#include "session/StartPaths.h"

namespace output {

using namespace console::colours;

viewer::Next EmptyFileNotice(viewer::Session& session) {
  // The session's files are closed before the wait, so nothing of the old load is still open when
  // the caller acts on FullRestart.
  CloseSessionFiles(session);
  console::ClearScreen();
  console::PrintLine(" The file you are attempting to load has nothing in it.");
  console::PrintLine(" re-starting program in 5 seconds.");
  console::Bell();
  // At the PC timer's 18.2 ticks a second, 90 ticks last about 4.9 seconds, which is the 5 seconds
  // the text promises; change both together.
  console::Pause(90);
  return viewer::Next::FullRestart;
}

viewer::Next DiskMalfunctionScreen(viewer::Session& session) {
  viewer::ReturnToStartDirectory(session.state);
  CloseSessionFiles(session);
  // The image and the lines are a text screen, whichever mode the archiving left.
  if (console::InGraphicsMode()) console::SetTextMode();
  console::LoadScreenImageOrBlank(datastore::kBackgroundImage);
  // PrintAt is given no colours here, so the three lines depend on this colour being current.
  console::SetColor(kGreen, kBlack);
  console::PrintAt(10, 2, "THERE SEEMS TO BE A MAJOR MALFUNCTION WITH YOUR DISK DRIVE.");
  console::PrintAt(11, 2, "PLEASE MAKE SURE YOU HAVE ENOUGH DISK SPACE.");
  console::PrintAt(13, 2, "RE-STARTING YOUR PROGRAM.");
  console::Pause(180);
  return viewer::Next::FullRestart;
}

}  // namespace output
