// The conference chooser and its way in from the start-up picker.
#include "viewer/chooser/ConferenceChooser.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/console/Clock.h"
#include "common/console/Effects.h"
#include "common/console/LineInput.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/dialogs/FilePicker.h"
#include "output/end/EndOfSession.h"
#include "platform/dosfs/dosfs.h"
#include "platform/text/Ascii.h"
#include "session/ReadMessage.h"

namespace viewer {

using namespace console::colours;
namespace {

constexpr std::string_view kPickerTitle = "Conferences";
// The chooser's screen dissolves into blanks in blue on black, so it goes black.
constexpr std::uint8_t kChooserDissolveAttr = 1;

// The picker lists DOS names: a conference the parse named past 8.3 ("(20001)12", a
// blank in "( 5)3") comes back as its alias, which its index files do not share. The
// conference is opened by its own name, so ".rec", ".NUM" and ".MES" are found.
std::string ConferenceFileName(const SessionState& state) {
  const std::string host =
      std::filesystem::path(dosfs::ResolveExisting(state.DataDir + state.CurrentFile))
          .filename()
          .string();
  const bool alias = ascii::UpperCased(host) != ascii::UpperCased(state.CurrentFile);
  return alias ? host : state.CurrentFile;
}

Next ConferenceChosen(Session& session) {
  SessionState& state = session.state;
  state.CurrentFile = ConferenceFileName(state);
  ReleaseMessageIndex(session);
  state.FileDir = state.DataDir;
  session.viewer.LineCursor = 0;
  session.viewer.PageRow = 0;
  session.viewer.ClockOn = false;
  console::ClockShow(0);
  state.DirectLoad = true;
  state.ScreenSaveA = {};
  state.ScreenSaveB = {};
  session.viewer.SearchedView = false;
  console::DissolveClear(kChooserDissolveAttr);
  console::SetColor(kBlack, kBlack, kBlack);
  console::ClearScreen(2);
  state.SkipSplash = TitlePicture::Skip;
  return Next::ScreensRestart;
}

// ESC before any file was loaded: end the session, or start the program again.
Next AskToEndSession(Session& session) {
  SessionState& state = session.state;
  state.NoFileYet = false;
  console::LoadScreenImageOrBlank(datastore::kBackgroundImage);
  console::PrintAt(10, 19, kCyan, kBlack,
                   "Do you wish to end this session " + state.UserName + "? ");
  console::InputBuffer.clear();
  console::LineInput(1, console::InputBuffer, 1);
  if (ascii::UpperCased(console::InputBuffer) == "Y") {
    console::DissolveClear(console::MakeAttr(kLightGrey, kBlack));
    bool ForcedExit = false;
    return output::EndQuestion(session, ForcedExit);
  }
  console::DissolveClear(kChooserDissolveAttr);
  output::CloseSessionFiles(session);
  return Next::FullRestart;
}

}  // namespace

Next StartUpConferenceChooser(Session& session) {
  SessionState& state = session.state;
  console::RestoreScreen(state.ScreenSaveA);
  console::LoadScreenImageOrBlank(datastore::kBackgroundImage);
  console::PrintAt(9, 40, kCyan, kBlack, "Use Up/Down/Page up/Page down/Home/End");
  console::PrintAt(10, 40, "Press (ENTER) to select file.");
  console::PrintAt(12, 30, "Ok " + state.UserName + " your wish is my command.");
  console::PrintAt(13, 30, "Please choose a conference.");
  console::PrintAt(18, 28, kYellow + kBlink, kBlue, "(ESC) to end program.");
  state.CurrentFile = state.DataDir + "*.txt";
  state.NoFileYet = true;
  return ConferenceChooser(session);
}

Next ConferenceChooser(Session& session) {
  SessionState& state = session.state;
  dialogs::PickFile(state.CurrentFile, kPickerTitle);
  if (!state.CurrentFile.empty()) return ConferenceChosen(session);
  if (!state.NoFileYet) {
    console::RestoreScreen(state.ScreenSaveA);
    state.CurrentFile = state.PreviousFile;
    return Next::WaitKey;
  }
  return AskToEndSession(session);
}

}  // namespace viewer
