// Marks, tags and the two views: the states of the message index that the
// keyboard changes, and the notices that go with them.
#include "output/marks/Marks.h"

#include <algorithm>
#include <string>

#include "common/console/LineInput.h"
#include "common/console/console.h"
#include "platform/text/Ascii.h"
#include "session/MessageColours.h"
#include "session/StandardDialog.h"
#include "session/ViewerRows.h"

namespace output {
namespace {

using namespace console::colours;
using viewer::IsFound;
using viewer::IsMarked;
using viewer::MsgStateValue;

// The two trailing spaces bring this to the 16 characters of the searched text. Both are printed
// at the same place, so either one covers the other completely; keep their lengths equal.
constexpr std::string_view kViewingMarked = "Viewing Marked  ";
constexpr std::string_view kViewingSearched = "Viewing Searched";
constexpr int kWarningTicks = 90;
constexpr int kTallDialogBottom = 24;

// The background is black, so a call with kBlack as foreground blanks the text; the two Off
// functions remove their status that way. The print colour is then put back to light grey on blue.
void ShowStatus(std::string_view text, int fg) {
  console::PrintAt(viewer::kStatusRow, viewer::kViewStatusCol, fg, kBlack, text);
  console::SetColor(kLightGrey, kBlue);
}

// Shows message i from its first line.
void LandOn(Session& session, int i) {
  session.current.CurrentMsg = i;
  session.viewer.LineCursor = 0;
  session.viewer.PageRow = 0;
}

// The first message from `from` upward to the last, or downward to 1, whose state
// passes; 0 for none. Only numbers of the file are visited, so a cursor left outside
// them (by another file, or by plain steps) scans nothing there.
template <typename Test>
int Scan(const Session& session, int from, int direction, Test test) {
  const int count = session.index.MessageCount;
  if (direction > 0) {
    // Messages are numbered from 1, which leaves 0 free to mean none found, and a cursor of 0
    // starts at message 1.
    for (int i = std::max(from, 1); i <= count; ++i)
      if (test(session.index.MsgState[i])) return i;
  } else {
    // With 10 messages, a start of 14 begins at 10; with no messages the loop never runs and the
    // result is 0.
    for (int i = std::min(from, count); i >= 1; --i)
      if (test(session.index.MsgState[i])) return i;
  }
  return 0;
}

}  // namespace

// CurrentMsg must already be a valid message number, as it is not checked here. A mark and a
// search hit are kept apart, so unmarking a MarkedAndHit message leaves it a SearchHit. Unmarking
// does not touch MarkedExist, because other messages may still be marked; MarkedMessagesCheck
// settles that by scanning.
void ToggleMark(Session& session) {
  MsgStateValue& state = session.index.MsgState[session.current.CurrentMsg];
  switch (state) {
    case MsgStateValue::Nothing:
      state = MsgStateValue::Marked;
      session.viewer.MarkedExist = true;
      break;
    case MsgStateValue::Marked:
      state = MsgStateValue::Nothing;
      break;
    case MsgStateValue::SearchHit:
      state = MsgStateValue::MarkedAndHit;
      session.viewer.MarkedExist = true;
      break;
    case MsgStateValue::MarkedAndHit:
      state = MsgStateValue::SearchHit;
      break;
    case MsgStateValue::TaggedForMerge:
      return;
  }
  viewer::RecolorMessageText(session);
}

void MarkedMessagesCheck(Session& session) {
  if (Scan(session, 1, +1, IsMarked) != 0) {
    session.viewer.MarkedExist = true;
    session.viewer.SearchedView = false;
    return;
  }
  session.viewer.MarkedExist = false;
  viewer::StandardNotice("There were no Marked messages found in the Que.",
                         viewer::kStandardNoticeTicks);
}

void SearchedViewOn(Session& session) {
  session.viewer.SearchedView = true;
  // SearchedViewOff empties SearchWord, so the word is taken again from LastSearchWord each time
  // the view comes on.
  session.viewer.SearchWord = session.viewer.LastSearchWord;
  ShowStatus(kViewingSearched, kBrown + kBlink);
  session.viewer.MarkedView = false;
}

void SearchedViewOff(Session& session) {
  session.viewer.SearchedView = false;
  session.viewer.SearchWord.clear();
  ShowStatus(kViewingSearched, kBlack);
  session.viewer.MarkedView = false;
}

void EmptySearchQueueNotice(Session& session) {
  viewer::StandardNotice("There were no messages found in the Search Que.",
                         viewer::kStandardNoticeTicks);
  session.viewer.MarkedView = false;
}

// SearchedView is not changed here; MarkedMessagesCheck is what clears it when it finds a mark.
void MarkedViewOn(Session& session) {
  session.viewer.MarkedView = true;
  ShowStatus(kViewingMarked, kMagenta + kBlink);
}

void MarkedViewOff(Session& session) {
  session.viewer.MarkedView = false;
  ShowStatus(kViewingMarked, kBlack);
}

// The cursor moves one message first and the scan then includes that position, so the current
// message is not found again at once. With marks on 3 and 7 and the cursor on 7, Left moves to 6
// and lands on 3. Another Left moves to 2, finds nothing and returns false; a Right from there
// reaches 3 again.
bool StepMarked(Session& session, int direction) {
  const int count = session.index.MessageCount;
  int& cursor = session.viewer.MarkedCursor;
  int found = 0;
  if (direction > 0) {
    cursor = std::min(cursor + 1, count);
    found = Scan(session, cursor, +1, IsMarked);
  } else {
    cursor = std::max(cursor - 1, 1);
    if (cursor == count) cursor = count - 1;
    found = Scan(session, cursor, -1, IsMarked);
  }
  if (found == 0) return false;
  cursor = found;
  session.viewer.MarkedExist = true;
  LandOn(session, found);
  return true;
}

bool StepFound(Session& session, int direction) {
  const int count = session.index.MessageCount;
  int& cursor = session.viewer.SearchedCursor;
  int found = 0;
  if (direction > 0) {
    // The last hit is the upper limit: with LastHit 9 and the cursor on 9, the step stays on 9 and
    // finds that message again.
    cursor = std::min(cursor + 1, session.viewer.LastHit);
    found = Scan(session, cursor, +1, IsFound);
  } else {
    cursor = std::max(cursor - 1, session.viewer.FirstHit);
    if (cursor == count) cursor = count - 1;
    // FirstHit can lift the cursor above the message count. Scan limits only its own start, so the
    // stored cursor is limited here for the case where nothing is found and it is kept.
    cursor = std::min(cursor, count);
    found = Scan(session, cursor, -1, IsFound);
  }
  if (found == 0) return false;
  cursor = found;
  LandOn(session, found);
  return true;
}

bool CurrentIsTagged(const Session& session) {
  return session.index.MsgState[session.current.CurrentMsg] == MsgStateValue::TaggedForMerge;
}

// The earlier state is not saved anywhere, so a mark or search hit replaced by the tag does not
// come back when the tag is removed.
void TagForMerge(Session& session) {
  session.index.MsgState[session.current.CurrentMsg] = MsgStateValue::TaggedForMerge;
  viewer::RecolorMessageText(session);
  MergeCheck(session);
}

void DimAndUntag(Session& session) {
  // This must run before the check, which would otherwise still count this message's tag and leave
  // MergeMode true.
  viewer::DimMessageText(session);
  MergeCheck(session);
}

// MergeMode is worked out from the states and not from a running count, so code that changes tags
// directly, as MergePrint does, has to call this afterwards.
bool MergeCheck(Session& session) {
  const auto tagged = [](MsgStateValue state) { return state == MsgStateValue::TaggedForMerge; };
  session.viewer.MergeMode = Scan(session, 1, +1, tagged) != 0;
  return session.viewer.MergeMode;
}

void MergeWarning(const Session& session) {
  console::ScreenBuffer saved{};
  console::SaveScreen(saved);
  viewer::OpenStandardDialog(kTallDialogBottom);
  const int col = viewer::kDialogTextCol;
  console::PrintAt(20, col, session.state.UserName + ",");
  console::PrintAt(21, col, "You must un-tag or print these messages. ");
  console::PrintAt(22, col, "Alt+X to print.   X to un-tag.");
  console::PrintAt(23, col, "Only navigational keys work now. ");
  console::Pause(kWarningTicks);
  console::RestoreScreen(saved);
  console::SetColor(kLightRed, kBlue);
  // Keys pressed during the pause are dropped, so they do not act as commands once the warning is
  // gone.
  console::FlushKeys();
}

bool AskIgnoreMarks(Session& session) {
  console::ScreenBuffer saved{};
  console::SaveScreen(saved);
  viewer::OpenStandardDialog(kTallDialogBottom);
  const int col = viewer::kDialogTextCol;
  console::PrintAt(20, col, session.state.UserName + ",");
  console::PrintAt(21, col, "Your file contains marked messages.");
  console::PrintAt(22, col, "All marked messages will be ignored.");
  console::PrintAt(23, col, "Do you wish for me to continue? ");
  console::SetColor(kLightRed, kBlue);
  // Earlier keystrokes and old buffer text are cleared first, so that neither can answer the
  // question.
  console::FlushKeys();
  console::InputBuffer.clear();
  console::LineInput(1, console::InputBuffer, 1);
  const std::string answer = ascii::UpperCased(console::InputBuffer);
  // An empty entry counts as no, and so does n in either case; any other entry goes on without the
  // marks.
  if (answer.empty() || answer == "N") {
    console::Print("No.");
    console::RestoreScreen(saved);
    return false;
  }
  const int answerCol = static_cast<int>(session.state.UserName.size()) + 30;
  console::PrintAt(viewer::kDialogTextRow, answerCol, kRed, kCyan, "Yes.");
  console::RestoreScreen(saved);
  console::SetColor(kLightGrey, kBlue);
  return true;
}

}  // namespace output
