// Drawing the viewer screen and filling its page.
#include "viewer/ViewerScreen.h"

#include <algorithm>
#include <string_view>

#include "common/console/Clock.h"
#include "common/console/console.h"
#include "output/progress/ProgressFigure.h"
#include "platform/text/Ascii.h"
#include "session/MessageColours.h"
#include "session/SessionFiles.h"
#include "session/ViewerRows.h"
#include "viewer/Paging.h"

namespace viewer {
namespace {

using namespace console::colours;

constexpr int kMenuCol = 23;
constexpr int kHitMarkCol = 71;
constexpr int kClockCol = 73;
constexpr int kClockWidth = 7;  // "12:00pm"
constexpr int kClockInterval = 9;
constexpr std::uint8_t kClockAttr = 32;  // black on green

// Row 25 without its blanking: the file name, three blanks, the main keys.
void WriteStatusLine(const Session& session) {
  console::PrintAt(kStatusRow, 2, kCyan, kBlack, session.state.CurrentFile + "   ");
  // Written second, so the keys from column 16 on cover the tail of a name longer than the 14
  // columns before them.
  console::PrintAt(kStatusRow, 16, kGreen, kBlack, kStatusKeys);
}

void ClearTextWindow() {
  console::SetColor(kLightGrey, kBlue, kBlue);
  console::SetTextWindow(kFirstTextRow, kLastTextRow);
  console::ClearScreen(2);
}

std::string NumberText(int n) {
  return " " + std::to_string(n) + " ";
}

// The line (in capitals) holds the search word, or one of the words zekview was
// started with while they are the search.
bool HoldsSearchWords(const ViewerState& view, std::string_view upper) {
  if (upper.find(view.SearchWord) != std::string_view::npos) return true;
  if (view.StartWords.empty() || view.StartWords.front() != view.SearchWord) return false;
  return std::any_of(view.StartWords.begin(), view.StartWords.end(), [upper](const std::string& w) {
    return upper.find(w) != std::string_view::npos;
  });
}

}  // namespace

std::string MessageCountText(int currentMsg, int messageCount) {
  return " message#" + NumberText(currentMsg) + "of" + NumberText(messageCount) + "     ";
}

std::string TitleBarText(int currentMsg, int messageCount) {
  constexpr std::size_t kWidth = kClockCol - 1;
  std::string text = MessageCountText(currentMsg, messageCount);
  const std::size_t countEnd = text.find_last_not_of(' ') + 2;  // with its blank
  if (countEnd < static_cast<std::size_t>(kMenuCol)) {
    text.resize(kMenuCol - 1, ' ');
    text += kTitleMenu;
  } else {
    text.resize(countEnd);
    text += kShortTitleMenu;
  }
  text.resize(kWidth, ' ');
  return text;
}

// Leaves the title bar as a blank green row; DrawTitleBar adds the number and the menu later.
void BuildViewerScreen(const Session& session) {
  console::SetColor(kBlack, kGreen, kBlue);
  console::PrintAt(kTitleRow, 1, std::string(term::kCols, ' '));
  console::ClockSetup(0, 0, kClockInterval, kTitleRow, kClockCol, kClockAttr, true);
  console::SetTextWindow(kFirstTextRow, kLastTextRow);
  console::PrintAt(kStatusRow, 1, kGreen, kBlack, std::string(term::kCols, ' '));
  WriteStatusLine(session);
  console::Locate(console::kKeep, console::kKeep, 0);
  ClearTextWindow();
}

Next ShowMessage(Session& session) {
  session.viewer.WriteMode = WriteTarget::Printer;
  output::DisarmProgress(session.progress);
  if (console::InGraphicsMode()) console::SetTextMode();
  WriteStatusLine(session);
  ClearTextWindow();
  session.viewer.ClockOn = true;
  console::ClockShow(1);
  return ContinuePage(session);
}

Next ContinuePage(Session& session) {
  ViewerState& view = session.viewer;
  const CurrentMessage& current = session.current;
  const MsgStateValue state = session.index.MsgState[current.CurrentMsg];
  SetMessageTextColour(session);
  while (view.LineCursor < current.LineCount) {
    ++view.LineCursor;
    ++view.PageRow;
    const std::string& line = current.MsgLines[view.LineCursor];
    if (!view.SearchWord.empty()) {
      if (HoldsSearchWords(view, ascii::UpperCased(line))) console::SetColor(kGreen, kBlack);
      view.HitFlag = state == MsgStateValue::SearchHit;
    }
    const std::string shown = DisplayLine(line);
    if (view.PageRow == kPageLines) {
      console::PrintAt(kLastTextRow, 1, shown);
      return Next::TitleAndWaitKey;
    }
    console::Locate(view.PageRow + 1, 1);
    console::PrintLine(shown);
    SetMessageTextColour(session);
  }
  return Next::TitleAndWaitKey;
}

void DrawTitleBar(Session& session) {
  int fg = kBlack;
  if (IsConference(session.state.CurrentFile)) fg = kMagenta;
  if (session.viewer.HitFlag) fg = kRed;
  const std::uint8_t attr = console::MakeAttr(fg, kGreen);
  console::WriteTextInRow(TitleBarText(session.current.CurrentMsg, session.index.MessageCount),
                          kTitleRow, 1, attr);
  // The cell right of the clock, which a switch of screen mode leaves black.
  console::WriteTextInRow(" ", kTitleRow, kClockCol + kClockWidth, kClockAttr);
  if (session.viewer.HitFlag) {
    console::WriteTextInRow("*", kTitleRow, kHitMarkCol,
                            console::MakeAttr(kBrown + kBlink, kGreen));
  }
  console::SetTextWindow(kFirstTextRow, kLastTextRow);
  session.viewer.HitFlag = false;
  console::SetColor(kLightGrey, kBlue, kBlue);
}

}  // namespace viewer
