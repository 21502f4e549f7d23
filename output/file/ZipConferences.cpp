// Zipping the conferences through the command interpreter's archiver.
#include "output/file/ZipConferences.h"

#include <cstdint>
#include <string>

#include "common/console/Clock.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/dialogs/SessionDialogs.h"
#include "common/files/DirServices.h"
#include "common/files/FileSpec.h"
#include "output/end/EndOfSession.h"
#include "output/end/Notices.h"
#include "output/file/ArchivedConferences.h"
#include "platform/shell/shell.h"
#include "session/ReadMessage.h"
#include "session/StartPaths.h"

namespace output {

using namespace console::colours;
namespace {

using viewer::Next;
using viewer::Session;

constexpr std::string_view kArchiverLine = "PKZIP.exe -# -EX (ZEKCON).ZIP (*.*";
constexpr int kArchiverFirstRow = 12;
constexpr int kFailureTicks = 90;

bool AnyConference() {
  files::EntryBuffer entry(files::kEntryBufferSize, ' ');
  return files::FindFirst(entry, "(*.rec", 0) == 0;
}

bool CopyFile(const std::string& source, const std::string& dest) {
  int count = 0;
  std::int64_t bytes = 0;
  return files::CopyMatchingFiles(source, dest, count, bytes) == 0 && count == 1;
}

// The archiver's lines go on the screen below the heading, as an archiver prints them.
shell::CommandResult RunArchiver() {
  console::SetColor(kLightGrey, kBlue);
  console::Locate(kArchiverFirstRow, 1);
  shell::ShellContext context;
  context.output = [](std::string_view line) { console::PrintLine(line); };
  return shell::RunCommandLine(kArchiverLine, context);
}

Next BackToViewer(Session& session) {
  console::SetColor(kLightGrey, kBlue, kBlue);
  console::ClearScreen();
  console::RestoreScreen(session.state.ScreenSaveA);
  console::ClockShow(1);
  return Next::WaitKey;
}

}  // namespace

Next StartOverWithNewFile(Session& session) {
  viewer::SessionState& state = session.state;
  CloseSessionFiles(session);
  console::ClockShow(0);
  viewer::ReleaseMessageIndex(session);
  state.ScreenSaveA = {};
  state.ScreenSaveB = {};
  session.viewer.LineCursor = 0;
  session.viewer.PageRow = 0;
  state.SkipSplash = viewer::TitlePicture::Skip;
  state.CurrentFile.clear();
  state.DirectLoad = false;
  session.viewer.SearchedView = false;
  return Next::NewFileRestart;
}

Next ZipConferences(Session& session) {
  viewer::SessionState& state = session.state;
  console::ClockShow(0);
  console::SaveScreen(state.ScreenSaveA);
  console::LoadScreenImageOrBlank(datastore::kBackgroundImage);
  console::Locate(10, 5, 0);
  console::SetColor(kYellow + kBlink, kBlue);
  console::Print("Zipping up your conferences " + state.UserName + "  :)");
  dosfs::ChangeDir(state.StartDirectory);
  dosfs::ChangeDir(state.DataDirBare);

  std::string answer;
  if (AnyConference()) {
    const std::string archive(datastore::kConferenceArchive);
    const std::string kept = state.ProgramDir + archive;
    // The archiver updates an archive in place: the members of the kept one that this
    // round lacks stay, those it has again take the conference as it is now, its
    // archived messages joined in front when it was erased since.
    if (dosfs::Exists(kept) && !CopyFile(kept, state.DataDir + archive))
      return DiskMalfunctionScreen(session);
    const bool joined = JoinArchivedConferences(state, state.DataDir + archive);
    if (!joined || !RunArchiver().Succeeded()) {
      console::SetColor(kYellow + kBlink, kBlue);
      console::PrintAt(11, 5, "The conferences could not be zipped " + state.UserName + ".");
      console::Pause(kFailureTicks);
      viewer::ReturnToStartDirectory(state);
      return BackToViewer(session);
    }
    if (!CopyFile(state.DataDir + archive, kept)) return DiskMalfunctionScreen(session);
    dosfs::Delete(state.DataDir + archive);
    dosfs::ChangeDir(state.StartDirectory);
    dialogs::AskEraseConferences(state.UserName, answer);
  }
  dosfs::ChangeDir(state.StartDirectory);
  if (answer == dialogs::kStartOver) return StartOverWithNewFile(session);
  return BackToViewer(session);
}

}  // namespace output
