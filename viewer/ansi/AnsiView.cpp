// The ANSI display: the replay on the terminal's own screen and its notice.
#include "viewer/ansi/AnsiView.h"

#include <string>

#include "common/console/Clock.h"
#include "common/console/Windows.h"
#include "common/console/console.h"
#include "platform/text/Ascii.h"
#include "session/StandardDialog.h"
#include "session/ViewerRows.h"

namespace viewer {

using namespace console::colours;
namespace {

constexpr char kEscape = '\x1b';
constexpr int kStartPause = 3;
// The terminal's screen cleared and its cursor home, as the text window was cleared.
constexpr std::string_view kClearTerminal = "\x1b[2J\x1b[H";

bool HasEscape(const std::string& line) {
  return line.find(kEscape) != std::string::npos;
}

bool AnyEscape(const CurrentMessage& message) {
  for (int line = 1; line <= message.LineCount; ++line) {
    if (HasEscape(message.MsgLines[line])) return true;
  }
  return false;
}

// Lines without an escape are not written but still take their turn at the key poll and the pause,
// so plain stretches of a message show as waiting time.
void Replay(const CurrentMessage& message) {
  int linePause = kStartPause;
  console::WriteConsoleDevice(kClearTerminal);
  for (int line = 1; line <= message.LineCount; ++line) {
    const std::string& text = message.MsgLines[line];
    if (HasEscape(text)) console::WriteConsoleDevice(text + "\r\n");
    const term::KeyPair key = console::PollKey();
    // Keys without a character have ascii 0 and are ruled out before the upper-casing.
    const bool speedKey = key.ascii != 0 && ascii::ToUpper(static_cast<char>(key.ascii)) == 'A';
    if (speedKey) {
      // Must be read before NextLinePause changes the value. The first "A" turns 3 into 0 and
      // skips this pause, the second turns 0 into 4 and waits 4 ticks, the third turns 4 into 3
      // and waits 3.
      const bool skipThisPause = linePause == kStartPause;
      linePause = NextLinePause(linePause);
      if (skipThisPause) continue;
    }
    console::Pause(linePause);
  }
}

void NoAnsiNotice() {
  console::DrawDialogFrame(kDialogTop, kDialogLeft, kDialogRight, kDialogBottom);
  console::PrintAt(kDialogTextRow, 15, kGreen, kBlack, "\xB2\xB1\xB0");
  console::PrintAt(kDialogTextRow, 18, kRed, kCyan,
                   "There are no Ansi characters in this message.");
  console::PrintAt(kDialogTextRow, 63, kGreen, kBlack, "\xB0\xB1\xB2");
}

}  // namespace

// The default takes in 0, which closes the cycle, and brings any other value back into it.
int NextLinePause(int linePause) {
  switch (linePause) {
    case 4:
      return 3;
    case 3:
      return 0;
    default:
      return 4;
  }
}

Next AnsiView(Session& session) {
  SessionState& state = session.state;
  console::SaveScreen(state.ScreenSaveA);
  session.viewer.ClockOn = false;
  console::ClockShow(0);
  console::SetTextWindow(kTitleRow, kLastTextRow);
  console::SetColor(kDarkGrey, kBlack, kBlack);
  console::ClearScreen(2);

  const bool hasAnsi = AnyEscape(session.current);
  if (hasAnsi)
    Replay(session.current);
  else
    NoAnsiNotice();
  (void)console::WaitKeyPair();
  if (hasAnsi) console::ResumeScreen();

  console::SetColor(kLightGrey, kBlue, kBlue);
  console::ClearScreen();
  console::SetTextWindow(kFirstTextRow, kLastTextRow);
  console::RestoreScreen(state.ScreenSaveA);
  session.viewer.ClockOn = true;
  console::ClockShow(1);
  return Next::WaitKey;
}

}  // namespace viewer
