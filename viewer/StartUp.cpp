// The start sequence and its screens.
#include "viewer/StartUp.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "common/console/Effects.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/Journal.h"
#include "common/datastore/TextFiles.h"
#include "common/dialogs/FilePicker.h"
#include "common/dialogs/SessionDialogs.h"
#include "common/files/DirServices.h"
#include "common/files/FileSpec.h"
#include "platform/dosfs/dosfs.h"
#include "platform/shell/shell.h"
#include "session/StartPaths.h"
#include "viewer/LoadFile.h"
#include "viewer/OpenAtHit.h"
#include "viewer/chooser/ConferenceChooser.h"

namespace viewer {
namespace {

using namespace console::colours;

constexpr int kTitleTicks = 36;
// The picker's screen dissolves into blanks in light grey on black before the load.
constexpr std::uint8_t kPickedFileDissolveAttr = 0x07;
constexpr int kNoDataDirTicks = 90;
constexpr int kNotRecoveredTicks = 90;

// Without a data directory nothing can be loaded or kept: say so and end.
Next NoDataDirectory(const Session& session) {
  console::SetTextMode();
  console::SetColor(kLightGrey, kBlack);
  console::ClearScreen();
  console::PrintLineAt(10, 2, "I can't make the data directory " + session.state.DataDirBare + ".");
  console::PrintLineAt(11, 2,
                       "There is nowhere for me to keep my files, " + session.state.UserName + ".");
  console::Pause(kNoDataDirTicks);
  return Next::End;
}

// The data directory "zekdat" in the current directory; false when it cannot be made.
bool MakeDataDirectory() {
  // MakeDir reports failure by throwing a DosFault; it becomes false here so that StartUp can show
  // its notice and return End.
  try {
    dosfs::MakeDir(datastore::kDataDirName);
  } catch (const dosfs::DosFault&) {
    return false;
  }
  return true;
}

// The copy command line for the title picture; its output and result are not looked at.
void CopyPictureByCommand(const SessionState& state) {
  shell::ShellContext context;
  context.output = [](std::string_view) {};
  (void)shell::RunCommandLine(
      "Copy " + std::string(datastore::kTitlePicture) + " " + state.DataDirBare, context);
}

void ShowTitlePicture(const Session& session) {
  console::ClearScreen();
  console::SetGraphicsMode();
  console::LoadScreenImageOrBlank(session.state.FileDir + std::string(datastore::kTitlePicture));
  // The texts are written after the picture is loaded, which would otherwise be drawn over them.
  console::PrintAt(20, 2, kTitleLine);
  console::PrintAt(20, 30, kVersionLine);
  console::PrintAt(22, 4, kProgramLine);
  console::PrintAt(24, 4, kCreditLine);
  console::Pause(kTitleTicks);
}

void ShowStartUpScreen(Session& session) {
  console::SetTextMode();
  console::Pause(9);
  console::ScrollOut();
  console::SetColor(kDarkGrey, kGreen, kDarkGrey);
  console::ClearScreen();
  console::Pause(4);
  console::LoadScreenImageOrBlank(datastore::kBackgroundImage);
  console::SetColor(kCyan, kBlack);
  console::PrintAt(9, 40, "Hey " + session.state.UserName + "!");
  console::PrintAt(10, 40, "Use Up/Down/Page up/Page down/Home/End");
  console::PrintAt(11, 40, "Press (ENTER) to select file.");
  console::PrintAt(12, 40, "(ESC) Shows available Conferences.");
  // With no file chosen yet the picker comes next; with one, StartScreens goes on to the loader
  // and this notice would be out of place.
  if (session.state.CurrentFile.empty()) {
    console::PrintAt(9, 12, kYellow + kBlink, kBlue, "Getting");
    console::PrintAt(10, 12, "Directory");
  }
  console::ScrollIn();
  // Saved once the whole screen is drawn, because StartUpConferenceChooser restores it after ESC
  // in the picker.
  console::SaveScreen(session.state.ScreenSaveA);
}

// A change of the shared files that died (zekrep killed half-way) is undone before any
// file is read; another program's change under way is its own.
void RecoverInterruptedChange(const SessionState& state) {
  // Stuck is the one result that brings up the notice. StartUp goes on to the screens even then,
  // so a change that could not be undone delays the start but does not end it.
  if (datastore::RecoverJournal(state.DataDir, std::chrono::milliseconds(0)) !=
      datastore::Recovery::Stuck)
    return;
  console::SetColor(kLightGrey, kBlack);
  console::ClearScreen();
  console::PrintLineAt(
      10, 2, "Could not undo an interrupted change of the files in " + state.DataDirBare + ".");
  console::Bell();
  console::Pause(kNotRecoveredTicks);
}

}  // namespace

Next StartUp(Session& session) {
  SessionState& state = session.state;
  if (!files::FileExists(datastore::kUserNameFile)) {
    dialogs::AskFirstName();
    return Next::FullRestart;
  }
  const std::vector<std::string> lines = datastore::ReadLines(datastore::kUserNameFile);
  state.UserName = lines.empty() ? std::string() : lines.front();
  SetStartPaths(state);

  if (!files::IsDirectory(state.DataDirBare)) {
    if (!MakeDataDirectory()) return NoDataDirectory(session);
    int count = 0;
    std::int64_t bytes = 0;
    const int copied = files::CopyMatchingFiles(
        datastore::kTitlePicture, state.DataDir + std::string(datastore::kTitlePicture), count,
        bytes);
    if (copied > 0) return Next::FullRestart;
  }
  if (!files::FileExists(state.DataDir + std::string(datastore::kTitlePicture))) {
    CopyPictureByCommand(state);
  }
  RecoverInterruptedChange(state);
  return Next::ScreensRestart;
}

Next StartScreens(Session& session) {
  SessionState& state = session.state;
  state.ScreenSaveA = {};
  state.ScreenSaveB = {};
  if (TakeOpenRequest(session)) return Next::LoadFile;
  if (state.SkipSplash == TitlePicture::Show) ShowTitlePicture(session);
  if (state.DirectLoad) return Next::LoadFile;
  ShowStartUpScreen(session);
  if (!state.CurrentFile.empty()) return Next::LoadFile;

  state.CurrentFile = "*.TXT";
  dialogs::PickFile(state.CurrentFile, "Pick a File");
  if (state.CurrentFile.empty()) return StartUpConferenceChooser(session);
  console::DissolveClear(kPickedFileDissolveAttr);
  return Next::LoadFile;
}

}  // namespace viewer
