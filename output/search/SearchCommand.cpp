// The Search Mode menu, the word prompt and the latest-word notice.
#include "output/search/SearchCommand.h"

#include <array>
#include <string>

#include "common/console/LineInput.h"
#include "common/console/Menu.h"
#include "common/console/Windows.h"
#include "common/console/console.h"
#include "output/search/SearchLoop.h"
#include "platform/text/Ascii.h"
#include "session/MessageColours.h"
#include "session/StandardDialog.h"

namespace output {
namespace {

using namespace console::colours;
using viewer::Next;
using viewer::Session;

constexpr int kReturnItem = 5;
constexpr int kWordLength = 25;

// 0 for ESC or "(ESC) Return", else the mode's number.
int ChooseMode(Session& session) {
  // A local copy, so the screen held in ScreenSaveA is not disturbed; it is taken before the
  // dimming, which the restore therefore undoes.
  console::ScreenBuffer saved{};
  console::SaveScreen(saved);
  viewer::DimMessageText(session);
  const bool marked =
      session.index.MsgState[session.current.CurrentMsg] == viewer::MsgStateValue::Marked;
  console::DrawPanel(
      10, 40, 22, 77,
      {.fg = kBlack, .bg = kGreen, .shadowColour = marked ? kDarkGrey : kBlue, .grow = 1},
      " Search Mode ");
  static const std::array<std::string, 5> kItems = {
      "Search FULL and advise", "Search HEADER and advise", "Search FULL to FIRST occurance",
      "Search HEADER to FIRST occurance", "(ESC) Return"};
  const int item = console::MenuSelect(
      kItems, "C", 40, 78, 12, {.fg = kBlack, .bg = kGreen, .barFg = kYellow, .barBg = kBlack});
  console::RestoreScreen(saved);
  return item == kReturnItem ? 0 : item;
}

// The answer as typed, LastSearchWord offered first.
std::string AskWord(Session& session) {
  console::ScreenBuffer saved{};
  console::SaveScreen(saved);
  viewer::DimMessageText(session);
  viewer::OpenStandardDialog();
  console::PrintAt(viewer::kDialogTextRow, viewer::kDialogTextCol, "What should I search for? ");
  // The one buffer carries the offer in and the answer out, so accepting the offer unchanged
  // searches for the latest word again.
  console::InputBuffer = session.viewer.LastSearchWord;
  console::LineInput(kWordLength, console::InputBuffer, 1);
  console::RestoreScreen(saved);
  return console::InputBuffer;
}

}  // namespace

Next SearchCommand(Session& session) {
  const int mode = ChooseMode(session);
  if (mode == 0) {
    console::SetColor(kLightGrey, kBlue);
    return Next::WaitKey;
  }
  const std::string answer = AskWord(session);
  if (answer.empty() || answer == " ") {
    // Only SearchWord goes; LastSearchWord stays, so the next prompt and the notice still have the
    // earlier word.
    session.viewer.SearchWord.clear();
    return Next::WaitKey;
  }
  // The loop folds the message text to capitals but not the word, so "Hello" must go in as "HELLO"
  // or it would match nothing.
  session.viewer.SearchWord = ascii::UpperCased(answer);
  session.viewer.LastSearchWord = session.viewer.SearchWord;
  // Cleared before the scan because the loop only ever sets it, at a hit of an advising mode; a
  // search without hits would otherwise keep the old value.
  session.viewer.SearchedView = false;
  // Modes 1 to 4 are the values of SearchMode in menu order: item 3 is FullFirst.
  return SearchLoop(session, static_cast<SearchMode>(mode));
}

void LatestSearchWordNotice(const Session& session) {
  viewer::OpenStandardDialog();
  const int row = viewer::kDialogTextRow;
  const int col = viewer::kDialogTextCol;
  console::PrintAt(row, col, "The Latest Search Word is " + session.viewer.LastSearchWord);
  // Printed over the first text from the same column. That text is 26 characters long without a
  // word, and this one at least 32, so nothing of it shows through.
  if (session.viewer.LastSearchWord.empty()) {
    console::PrintAt(row, col,
                     "Sorry " + session.state.UserName + "," + " The Search Que is empty.");
  }
  console::Pause(viewer::kStandardNoticeTicks);
}

}  // namespace output
