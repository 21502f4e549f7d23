// The stepping keys and their notices.
#include "viewer/Stepping.h"

#include <algorithm>
#include <string>

#include "common/console/Keys.h"
#include "common/console/console.h"
#include "session/StandardDialog.h"

namespace viewer {
namespace {

using namespace console::colours;
namespace keys = console::keys;

constexpr int kNoticeTicks = 18;

bool KeyIsBack(std::string_view key) {
  return key == "-" || key == console::KeyText(keys::kLeft);
}

void StartFromTop(Session& session) {
  session.viewer.LineCursor = 0;
  session.viewer.PageRow = 0;
}

// The dialog's line, blanked to its end: a shorter text written over a longer one must
// not keep the longer one's tail.
void DialogLine(std::string_view text) {
  std::string line(text);
  line.resize(std::max<std::size_t>(line.size(), kDialogRight - kDialogTextCol), ' ');
  console::PrintAt(kDialogTextRow, kDialogTextCol, line);
}

// A notice that stays for its ticks, then the screen under it comes back.
void HeldNotice(std::string_view text) {
  console::PrintAt(kDialogTextRow, kDialogTextCol, kBlack + kBlink, kCyan, text);
  console::Pause(kNoticeTicks);
}

// One message back (-1) or on (+1), the search cursor with it; past either end the
// message stays the first or the last and the next key is waited for. The notice
// shows for a key; Enter, which has none, passes an empty one.
Next Step(Session& session, int by, std::string_view key) {
  int& msg = session.current.CurrentMsg;
  msg += by;
  session.viewer.SearchedCursor += by;
  const bool pastEnd = by < 0 ? msg < 1 : msg > session.index.MessageCount;
  if (pastEnd) msg = by < 0 ? 1 : session.index.MessageCount;
  if (!key.empty()) NavigationNotice(session, key);
  if (pastEnd) return Next::WaitKey;
  StartFromTop(session);
  return Next::ShowMessage;
}

}  // namespace

void NavigationNotice(Session& session, std::string_view key) {
  const std::string& name = session.state.UserName;
  const int msg = session.current.CurrentMsg;
  const bool atLast = msg == session.index.MessageCount;
  const bool atFirst = KeyIsBack(key) && msg <= 1;
  if (atLast || atFirst) console::SaveScreen(session.state.ScreenSaveA);
  OpenStandardDialog();

  const bool first = key == console::KeyText(keys::kInsert);
  if (first || key == console::KeyText(keys::kDelete)) {
    HeldNotice(std::string(first ? "Going to First message " : "Going to Last message ") + name +
               ".");
    console::FlushKeys();
    return;
  }
  if (atLast) {
    console::PrintAt(kDialogTextRow, kDialogTextCol, std::string(40, ' '));
    HeldNotice("Last Message in this file " + name + ".");
    console::RestoreScreen(session.state.ScreenSaveA);
    console::FlushKeys();
    return;
  }
  DialogLine("Moving to next message in file " + name + ".");
  if (key == console::KeyText(keys::kLeft))
    DialogLine("Moving back 1 message in file " + name + ".");
  if (atFirst) {
    console::PrintAt(kDialogTextRow, kDialogBlankCol, kBlack + kBlink, kCyan,
                     std::string(kDialogBlankWidth, ' '));
    HeldNotice("First message in this file " + name + ".");
    console::RestoreScreen(session.state.ScreenSaveA);
    console::FlushKeys();
    return;
  }
  if (KeyIsBack(key)) DialogLine("Moving back 1 message in file " + name + ".");
}

Next StepPrevious(Session& session, std::string_view key) {
  return Step(session, -1, key);
}

Next StepNext(Session& session, std::string_view key) {
  return Step(session, +1, key);
}

Next StepNextQuietly(Session& session) {
  return Step(session, +1, {});
}

Next StepFirst(Session& session, std::string_view key) {
  session.current.MsgFile.Close();
  NavigationNotice(session, key);
  session.viewer.SearchedCursor = session.viewer.FirstHit - 1;
  session.viewer.SavedMsg = session.current.CurrentMsg;
  StartFromTop(session);
  return Next::ReopenFirst;
}

Next StepLast(Session& session, std::string_view key) {
  session.current.MsgFile.Close();
  NavigationNotice(session, key);
  session.viewer.SearchedCursor = session.viewer.LastHit;
  session.viewer.SavedMsg = session.current.CurrentMsg;
  session.current.CurrentMsg = session.index.MessageCount;
  StartFromTop(session);
  return Next::ReopenKeep;
}

}  // namespace viewer
