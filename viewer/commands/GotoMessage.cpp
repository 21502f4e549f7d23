// The Goto dialog and the rules of its answer.
#include "viewer/commands/GotoMessage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/console/LineInput.h"
#include "common/console/console.h"
#include "session/MessageColours.h"
#include "session/StandardDialog.h"
#include "session/ViewerRows.h"

namespace viewer {

using namespace console::colours;
namespace {

constexpr std::string_view kGotoQuestion = "What message# would you like for me to find? ";
constexpr int kMaxAnswerLength = 5;

// The number at the start of the answer, blanks left out, as a BASIC VAL reads it:
// a sign, digits and a decimal fraction; 0 when no digit comes first.
double NumericValue(std::string_view answer) {
  std::string text;
  for (char ch : answer) {
    if (ch != ' ') text += ch;
  }
  std::size_t at = 0;
  double sign = 1;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) sign = text[at++] == '-' ? -1 : 1;
  double value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = value * 10 + (text[at] - '0');
  if (at < text.size() && text[at] == '.') {
    double scale = 0.1;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10)
      value += (text[at] - '0') * scale;
  }
  return sign * value;
}

}  // namespace

int GotoAnswerLength(int messageCount) {
  int length = 1;
  for (int bound = 10; length < kMaxAnswerLength && messageCount >= bound; bound *= 10) ++length;
  return length;
}

int GotoTarget(std::string_view answer, int messageCount, int savedMsg) {
  if (answer == "-" || answer == "+") return std::max(1, savedMsg);
  // Halves go to the even neighbour, as the rounding of a whole-number conversion does.
  const double rounded = std::nearbyint(NumericValue(answer));
  if (rounded > messageCount) return std::max(1, messageCount);
  return rounded < 1 ? 1 : static_cast<int>(rounded);
}

bool GotoMessage(Session& session, int SavedMsg, const DimText& DimMessageText) {
  console::SetTextWindow(kFirstTextRow, kLastTextRow);
  console::SaveScreen(session.state.ScreenSaveA);
  const MsgStateValue stateBefore = session.index.MsgState[session.current.CurrentMsg];
  DimMessageText(session);
  OpenStandardDialog();
  console::PrintAt(kDialogTextRow, kDialogTextCol, kGotoQuestion);
  console::InputBuffer.clear();
  console::LineInput(GotoAnswerLength(session.index.MessageCount), console::InputBuffer, 0);
  console::SetTextWindow(kFirstTextRow, kLastTextRow);
  console::RestoreScreen(session.state.ScreenSaveA);
  if (console::InputBuffer.empty()) {
    // The dimming takes a merge tag off; the screen saved before it must not show it.
    if (session.index.MsgState[session.current.CurrentMsg] != stateBefore)
      RecolorMessageText(session);
    console::SetColor(kLightGrey, kBlue);
    return false;
  }
  session.current.CurrentMsg =
      GotoTarget(console::InputBuffer, session.index.MessageCount, SavedMsg);
  return true;
}

}  // namespace viewer
