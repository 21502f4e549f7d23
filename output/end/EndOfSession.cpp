// The end question and the farewell sequence.
#include "output/end/EndOfSession.h"

#include <string>

#include "common/console/Clock.h"
#include "common/console/LineInput.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/TextFiles.h"
#include "common/dialogs/SessionDialogs.h"
#include "platform/dosfs/dosfs.h"
#include "platform/text/Ascii.h"
#include "session/StandardDialog.h"

namespace output {

using namespace console::colours;
namespace {

// The prompt without the name is 26 characters long; this offset counts from the screen's first
// column, not from kDialogTextCol, so a change to either the wording or the dialog's text column
// has to be matched here.
constexpr int kAnswerColumnAfterName = 30;  // the answer's column: name length + 30
constexpr int kNoTicks = 18;
constexpr int kFarewellTicks = 54;

}  // namespace

viewer::Next EndQuestion(viewer::Session& session, bool& ForcedExit) {
  // Nothing has been drawn or saved yet, so the unforced way out goes to the farewell without
  // touching ScreenSaveA.
  if (!ForcedExit) return FarewellSequence(session);
  // Cleared before the answer is known, so a user who stays does not carry an old request into the
  // next key loop.
  ForcedExit = false;
  viewer::SessionState& state = session.state;
  // Must come before the dialog is drawn, as this copy is what a "No" puts back.
  console::SaveScreen(state.ScreenSaveA);
  viewer::OpenStandardDialog();
  console::PrintAt(viewer::kDialogTextRow, viewer::kDialogTextCol,
                   "Are you sure " + state.UserName + "? " + "     YES/NO");
  // A name of 5 letters gives column 35; the typed answer and the "Yes." or "No." that replaces it
  // both start there.
  const int answerCol = static_cast<int>(state.UserName.size()) + kAnswerColumnAfterName;
  console::Locate(viewer::kDialogTextRow, answerCol);
  console::InputBuffer.clear();
  console::LineInput(1, console::InputBuffer, 1);
  const std::string answer = ascii::UpperCased(console::InputBuffer);
  // Only a lone Y, in either case, ends the session; everything else, an empty answer included,
  // means stay.
  if (answer == "Y") {
    console::PrintAt(viewer::kDialogTextRow, answerCol, kRed, kCyan, "Yes.");
    return FarewellSequence(session);
  }
  console::PrintAt(viewer::kDialogTextRow, answerCol, kRed, kCyan, "No.");
  // Holds "No." in view before the restored screen covers it.
  console::Pause(kNoTicks);
  console::RestoreScreen(state.ScreenSaveA);
  console::SetColor(kLightGrey, kBlue);
  return viewer::Next::WaitKey;
}

bool NoteSessionEnded(const viewer::SessionState& state) {
  try {
    // A fault that left this function would break off the farewell, so a DosFault becomes a false
    // result, which the callers here ignore.
    dosfs::WriteWholeFile(state.ProgramDir + std::string(datastore::kOnlineFile),
                          datastore::JoinLines({std::string(datastore::kOnlineNo)}));
  } catch (const dosfs::DosFault&) {
    return false;
  }
  return true;
}

void CloseSessionFiles(viewer::Session& session) {
  // Assigning an empty File drops the session's hold on the message file, the one file closed
  // here.
  session.current.MsgFile = dosfs::File();
}

viewer::Next FarewellSequence(viewer::Session& session) {
  const viewer::SessionState& state = session.state;
  // Done before the closing screens, so the note does not depend on the picture or the pause.
  NoteSessionEnded(state);
  console::ClockShow(0);
  dialogs::SessionEndedScreen();
  // The mode has to be set before the picture is loaded, because a screen image goes to text cells
  // or to pixels according to the current mode.
  console::SetGraphicsMode(0, 1);
  console::LoadScreenImageOrBlank(state.FileDir + std::string(datastore::kTitlePicture));
  console::PrintAt(21, 2, "See ya later " + state.UserName + "!" + " :)");
  console::PrintAt(23, 2, "Thanks for using ZEKVIEW!");
  console::PrintAt(23, 35, "^");
  console::PrintAt(24, 34, "/ \\");
  console::Pause(kFarewellTicks);
  console::SetTextMode();
  CloseSessionFiles(session);
  return viewer::Next::End;
}

}  // namespace output
