// Zipping the conferences through the command interpreter's archiver.
#include "output/file/ZipConferences.h"

#include <string>

#include "common/console/Clock.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/dialogs/SessionDialogs.h"
#include "common/files/DirServices.h"
#include "output/end/EndOfSession.h"
#include "output/end/Notices.h"
#include "output/file/ArchivedConferences.h"
#include "platform/dosfs/HostSteps.h"
#include "platform/shell/shell.h"
#include "session/ReadMessage.h"
#include "session/SessionFiles.h"
#include "session/StartPaths.h"

namespace output {

using namespace console::colours;
namespace {

using viewer::Next;
using viewer::Session;

constexpr std::string_view kArchiverLine = "PKZIP.exe -# -EX (ZEKCON).ZIP (*.*";
constexpr int kFailureRow = 11;
constexpr int kProgressRow = 12;
constexpr int kTextColumn = 5;
constexpr int kProgressWidth = 72;  // to column 76, inside the backdrop's frame
constexpr int kFailureTicks = 90;

// The pattern has no directory, so the answer depends on the current one; ZipConferences changes
// to the data directory first. A result of 0 means that a conference index was found.
bool AnyConference() {
  files::EntryBuffer entry(files::kEntryBufferSize, ' ');
  return files::FindFirst(entry, "(*.rec", 0) == 0;
}

// A copy that replaces its target whole, never cut by a kill or a full disk; false,
// the target as it was, when it fails.
bool CopyReplacing(const std::string& source, const std::string& dest) {
  try {
    dosfs::CopyHostFileReplacing(dosfs::ResolveExisting(source), dosfs::ResolveForCreate(dest));
    return true;
  } catch (const dosfs::DosFault&) {
    return false;
  }
}

// What a zip killed part-way left: the archive's working copy in the data directory
// (the kept one is whole, so the next round starts from it) and the temporaries of
// the copy to the start folder.
void RemoveLeftovers(const std::string& working, const std::string& kept) {
  if (dosfs::Exists(working)) dosfs::Delete(working);
  dosfs::RemoveTemporariesOf(dosfs::ResolveForCreate(kept));
}

// One row that each line writes over, so the backdrop never scrolls.
void ShowInPlace(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  std::string shown(first == std::string_view::npos ? std::string_view() : line.substr(first));
  shown.resize(kProgressWidth, ' ');
  console::PrintAt(kProgressRow, kTextColumn, shown);
}

shell::CommandResult RunArchiver() {
  console::SetColor(kLightGrey, kBlue);
  shell::ShellContext context;
  context.output = ShowInPlace;
  return shell::RunCommandLine(kArchiverLine, context);
}

Next BackToViewer(Session& session) {
  console::SetColor(kLightGrey, kBlue, kBlue);
  console::ClearScreen();
  console::RestoreScreen(session.state.ScreenSaveA);
  console::ClockShow(1);
  return Next::WaitKey;
}

Next NotZipped(Session& session, const std::string& why) {
  viewer::SessionState& state = session.state;
  console::SetColor(kYellow + kBlink, kBlue);
  console::PrintAt(kFailureRow, kTextColumn,
                   "The conferences could not be zipped " + state.UserName + ".");
  console::SetColor(kLightGrey, kBlue);
  ShowInPlace(why);
  console::Pause(kFailureTicks);
  viewer::ReturnToStartDirectory(state);
  return BackToViewer(session);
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

namespace {

// The zip with the data directory current, as the archiver's command line wants it;
// every way out but a fault makes the start directory current again.
Next ZipFromDataDirectory(Session& session) {
  viewer::SessionState& state = session.state;
  std::string answer;
  if (AnyConference()) {
    if (!viewer::InstallIsWritable(state))
      return NotZipped(session, "The install folder is read-only.");
    const std::string archive(datastore::kConferenceArchive);
    const std::string kept = state.ProgramDir + archive;
    const std::string working = state.DataDir + archive;
    RemoveLeftovers(working, kept);
    // The archiver updates an archive in place: the members of the kept one that this
    // round lacks stay, those it has again take the conference as it is now, its
    // archived messages joined in front when it was erased since.
    if (dosfs::Exists(kept) && !CopyReplacing(kept, working)) return DiskMalfunctionScreen(session);
    std::string why = JoinArchivedConferences(state, working);
    if (why.empty()) {
      const shell::CommandResult zipped = RunArchiver();
      if (!zipped.Succeeded()) why = zipped.message;
    }
    if (!why.empty()) {
      if (dosfs::Exists(working)) dosfs::Delete(working);
      return NotZipped(session, why);
    }
    if (!CopyReplacing(working, kept)) return DiskMalfunctionScreen(session);
    dosfs::Delete(working);
    ShowInPlace("");  // the question stands on clean rows
    dosfs::ChangeDir(state.StartDirectory);
    dialogs::AskEraseConferences(state.UserName, answer);
  }
  dosfs::ChangeDir(state.StartDirectory);
  if (answer == dialogs::kStartOver) return StartOverWithNewFile(session);
  return BackToViewer(session);
}

}  // namespace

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
  try {
    return ZipFromDataDirectory(session);
  } catch (const dosfs::DosFault&) {
    // The fault handler's restart reads the user's files from the current directory.
    viewer::ReturnToStartDirectory(state);
    throw;
  }
}

}  // namespace output
