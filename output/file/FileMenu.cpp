// The File menu: its sweep, panel and items, and the two loads.
#include "output/file/FileMenu.h"

#include <array>
#include <string>

#include "common/console/Menu.h"
#include "common/console/Windows.h"
#include "common/console/console.h"
#include "output/file/ParseCurrentFile.h"
#include "output/file/ZipConferences.h"
#include "session/ColumnSweep.h"
#include "session/MessageColours.h"

namespace output {
namespace {

using namespace console::colours;
using viewer::MsgStateValue;
using viewer::Next;
using viewer::Session;

constexpr int kSweepCol = 25;
// The order is tied to the case numbers in FileMenu: an item moved or inserted here needs its case
// moved too.
const std::array<std::string, 5> kItems = {"Load a new file", "Load a Conference",
                                           "Parse current file", "Zip up Conferences",
                                           "(ESC) Return"};

int ChooseItem(Session& session) {
  const bool marked = session.index.MsgState[session.current.CurrentMsg] == MsgStateValue::Marked;
  // Saved before the dimming, the sweep and the panel, so that the one restore below undoes all
  // three.
  console::SaveScreen(session.state.ScreenSaveA);
  viewer::DimMessageText(session);
  viewer::ColumnSweep(kSweepCol, marked);
  console::DrawPanel(
      3, 12, 12, 40,
      {.fg = kRed, .bg = kCyan, .shadowColour = marked ? kDarkGrey : kBlue, .grow = 1},
      " File Menu ");
  console::PrintAt(11, 16, kLightGrey, kBlack, "Use \x18 and \x19 to select");
  const int item = console::MenuSelect(
      kItems, "C", 14, 40, 5, {.fg = kRed, .bg = kCyan, .barFg = kYellow, .barBg = kBlack});
  console::RestoreScreen(session.state.ScreenSaveA);
  return item;
}

Next LoadConference(Session& session, const ConferenceChooserFn& conferenceChooser) {
  // The chooser receives nothing but the session, so the pattern for the conference files has to
  // be in CurrentFile before it is called.
  session.state.CurrentFile = session.state.DataDir + "*.txt";
  session.state.NoFileYet = false;
  const Next next = conferenceChooser(session);
  // The conference is shown from its first line, as any file newly loaded.
  if (next == Next::ScreensRestart) {
    // Reset only on ScreensRestart; with any other result the reading position stays where it was.
    session.viewer.LineCursor = 0;
    session.viewer.PageRow = 0;
    session.viewer.SearchedView = false;
  }
  return next;
}

}  // namespace

// ChooseItem has already put the viewer screen back when an item runs, so an action that saves the
// screen itself, as the parse does, does not capture the menu.
Next FileMenu(Session& session, const ConferenceChooserFn& conferenceChooser) {
  switch (ChooseItem(session)) {
    case 1:
      return StartOverWithNewFile(session);
    case 2:
      return LoadConference(session, conferenceChooser);
    case 3:
      return ParseCurrentFile(session);
    case 4:
      return ZipConferences(session);
    default:
      // Both ESC and the fifth item end here. Restoring the screen is followed by setting the
      // colour again, since the menu was drawn in others and later printing without colours uses
      // the current one.
      console::SetColor(kLightGrey, kBlue);
      return Next::WaitKey;
  }
}

}  // namespace output
