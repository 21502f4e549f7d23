// The rows of the viewer's key table and the actions it runs: the paging here, the
// stepping in Stepping.cpp, every other command in the module that handles it.
#include "viewer/KeyTable.h"

#include <algorithm>
#include <string>

#include "common/console/Clock.h"
#include "common/console/console.h"
#include "output/end/EndOfSession.h"
#include "output/file/FileMenu.h"
#include "output/marks/Marks.h"
#include "output/merge/MergePrint.h"
#include "output/print/PrintMenu.h"
#include "output/search/SearchCommand.h"
#include "platform/text/Ascii.h"
#include "session/MessageColours.h"
#include "viewer/Paging.h"
#include "viewer/Stepping.h"
#include "viewer/ansi/AnsiView.h"
#include "viewer/chooser/ConferenceChooser.h"
#include "viewer/commands/GotoMessage.h"
#include "viewer/commands/ScreenCommands.h"
#include "viewer/commands/ShellCommands.h"

namespace viewer {
namespace {

using namespace console::keys;
using namespace console::colours;

// ---- Conditions ----

bool SearchedOffWithWord(const Session& s) {
  return !s.viewer.SearchedView && !s.viewer.LastSearchWord.empty();
}
bool SearchedOffNoWord(const Session& s) {
  return !s.viewer.SearchedView && s.viewer.LastSearchWord.empty();
}
bool SearchedOn(const Session& s) {
  return s.viewer.SearchedView;
}
bool MarkedOff(const Session& s) {
  return !s.viewer.MarkedView;
}
bool MarkedOffAndExist(const Session& s) {
  return !s.viewer.MarkedView && s.viewer.MarkedExist;
}
bool MarkedOnAndExist(const Session& s) {
  return s.viewer.MarkedView && s.viewer.MarkedExist;
}
// The views take the arrows only in the ordinary loop; in merge mode Left and Right
// are always the plain steps.
bool MarkedStepping(const Session& s) {
  return !s.viewer.MergeMode && MarkedOnAndExist(s);
}
bool SearchedStepping(const Session& s) {
  return !s.viewer.MergeMode && SearchedOn(s);
}
bool AtLastLine(const Session& s) {
  return s.viewer.LineCursor == s.current.LineCount;
}
bool AtLastLineOfLong(const Session& s) {
  return AtLastLine(s) && s.current.LineCount > kPageLines;
}
bool OnFirstPage(const Session& s) {
  return s.viewer.LineCursor <= kPageLines;
}

// ---- Actions ----

Next Stay(Session&) {
  return Next::WaitKey;
}
Next Redraw(Session&) {
  return Next::TitleAndWaitKey;
}

// The page restarts from the new cursor in a cleared text window.
Next RefillFrom(Session& s, int lineCursor) {
  // Cursor and row are set together, since a new start line with the old row would continue
  // partway down the window. Nothing is drawn here: ContinuePage makes the dispatch loop fill the
  // page.
  s.viewer.LineCursor = lineCursor;
  s.viewer.PageRow = 0;
  console::SetColor(kLightGrey, kBlue);
  console::ClearScreen(2);
  return Next::ContinuePage;
}

Next Untag(Session& s) {
  output::DimAndUntag(s);
  return Next::WaitKey;
}
Next Tag(Session& s) {
  output::TagForMerge(s);
  return Next::WaitKey;
}
Next ViewSearched(Session& s) {
  output::SearchedViewOn(s);
  return Next::WaitKey;
}
Next NoSearchWord(Session& s) {
  output::EmptySearchQueueNotice(s);
  return Next::WaitKey;
}
Next UnviewSearched(Session& s) {
  output::SearchedViewOff(s);
  return Next::WaitKey;
}
Next CheckMarked(Session& s) {
  output::MarkedMessagesCheck(s);
  return Next::WaitKey;
}
Next ViewMarked(Session& s) {
  output::MarkedViewOn(s);
  return Next::WaitKey;
}
Next UnviewMarked(Session& s) {
  output::MarkedViewOff(s);
  return Next::WaitKey;
}
Next ShownOrWait(bool shown) {
  return shown ? Next::ShowMessage : Next::WaitKey;
}
Next NextMarked(Session& s) {
  return ShownOrWait(output::StepMarked(s, +1));
}
Next PreviousMarked(Session& s) {
  return ShownOrWait(output::StepMarked(s, -1));
}
Next NextFound(Session& s) {
  return ShownOrWait(output::StepFound(s, +1));
}
Next PreviousFound(Session& s) {
  return ShownOrWait(output::StepFound(s, -1));
}
Next Mark(Session& s) {
  output::ToggleMark(s);
  return Next::WaitKey;
}
Next PageDown(Session& s) {
  return RefillFrom(s, PageDownCursor(s.viewer.LineCursor, s.current.LineCount));
}
Next PageUp(Session& s) {
  return RefillFrom(s, PageUpCursor(s.viewer.LineCursor));
}
Next LastPageUp(Session& s) {
  return RefillFrom(s, LastPageScrollUpCursor(s.viewer.LineCursor, s.viewer.PageRow));
}
Next ScrollUp(Session& s) {
  return RefillFrom(s, ScrollUpCursor(s.viewer.LineCursor));
}
Next ScrollDown(Session& s) {
  return RefillFrom(s, ScrollDownCursor(s.viewer.LineCursor));
}
Next FirstPage(Session& s) {
  return RefillFrom(s, 0);
}
Next LastPage(Session& s) {
  return RefillFrom(s, LastPageCursor(s.current.LineCount));
}
Next OpenFileMenu(Session& s) {
  return output::FileMenu(s, ConferenceChooser);
}
Next MergePrint(Session& s) {
  return output::MergePrint(s);
}
Next LatestSearchWord(Session& s) {
  console::SaveScreen(s.state.ScreenSaveA);
  output::LatestSearchWordNotice(s);
  console::RestoreScreen(s.state.ScreenSaveA);
  return Next::WaitKey;
}
Next Search(Session& s) {
  const Next next = output::SearchCommand(s);
  SetMessageTextColour(s);
  return next;
}
// The same menu prints (P) or writes to disk (W).
Next PrintOrSave(Session& s, WriteTarget writeMode) {
  s.viewer.WriteMode = writeMode;
  const Next next = output::PrintOrSaveMenu(s);
  console::SetColor(kLightGrey, kBlue);
  return next;
}
Next PrintMenu(Session& s) {
  return PrintOrSave(s, WriteTarget::Printer);
}
Next WriteMenu(Session& s) {
  return PrintOrSave(s, WriteTarget::Disk);
}
// End after the farewell; WaitKey when the user stays.
Next EndSession(Session& s) {
  s.viewer.ForcedExit = true;
  return output::EndQuestion(s, s.viewer.ForcedExit);
}
Next GoTo(Session& s) {
  if (!GotoMessage(s, s.viewer.SavedMsg, output::DimAndUntag)) return Next::WaitKey;
  s.viewer.LineCursor = 0;
  s.viewer.PageRow = 0;
  s.current.CurrentMsg = std::max(s.current.CurrentMsg, 1);
  return Next::ShowMessage;
}
// The shell stops and starts the clock itself; ClockOn follows what it left.
Next Shell(Session& s) {
  DosShell(s);
  s.viewer.ClockOn = console::ClockRunning();
  return Next::WaitKey;
}

// The rows after this one are tested with the same key too.
constexpr bool kGoOnTesting = true;

// An action that does not look at the key.
template <Next (*action)(Session&)>
Next IgnoresKey(Session& s, std::string_view) {
  return action(s);
}

constexpr KeyRow kRows[] = {
    {Char('X'), "X", output::CurrentIsTagged, IgnoresKey<Untag>},                // 1
    {Char('X'), "X", nullptr, IgnoresKey<Tag>},                                  // 2
    {kAltX, "Alt+X", nullptr, IgnoresKey<MergePrint>},                           // 3
    {kAltS, "Alt+S", SearchedOffWithWord, IgnoresKey<ViewSearched>},             // 4
    {kAltS, "Alt+S", SearchedOffNoWord, IgnoresKey<NoSearchWord>},               // 5
    {kAltS, "Alt+S", SearchedOn, IgnoresKey<UnviewSearched>, kGoOnTesting},      // 6
    {Char('L'), "L", nullptr, IgnoresKey<LatestSearchWord>, kGoOnTesting},       // 7
    {kAltM, "Alt+M", MarkedOff, IgnoresKey<CheckMarked>, kGoOnTesting},          // 8
    {kAltM, "Alt+M", MarkedOffAndExist, IgnoresKey<ViewMarked>},                 // 9
    {kAltM, "Alt+M", MarkedOnAndExist, IgnoresKey<UnviewMarked>, kGoOnTesting},  // 10
    {Char('S'), "S", nullptr, IgnoresKey<Search>, kGoOnTesting},                 // 11
    {kRight, "Right", MarkedStepping, IgnoresKey<NextMarked>},                   // 12
    {kLeft, "Left", MarkedStepping, IgnoresKey<PreviousMarked>},                 // 13
    {kRight, "Right", SearchedStepping, IgnoresKey<NextFound>},                  // 14
    {kLeft, "Left", SearchedStepping, IgnoresKey<PreviousFound>},                // 15
    {kLeft, "Left", nullptr, StepPrevious},                                      // 16
    {kRight, "Right", nullptr, StepNext},                                        // 17
    {Char('A'), "A", nullptr, IgnoresKey<AnsiView>},                             // 18
    {Char('O'), "O", nullptr, IgnoresKey<ShowConferenceList>},                   // 19
    {Char('H'), "H", nullptr, IgnoresKey<ShowViewerHelp>},                       // 20
    {Char('P'), "P", nullptr, IgnoresKey<PrintMenu>, kGoOnTesting},              // 21
    {Char('D'), "D", nullptr, IgnoresKey<Shell>, kGoOnTesting},                  // 22
    {Char('F'), "F", nullptr, IgnoresKey<OpenFileMenu>, kGoOnTesting},           // 23
    {Char('M'), "M", nullptr, IgnoresKey<Mark>, kGoOnTesting},                   // 24
    {Char('G'), "G", nullptr, IgnoresKey<GoTo>},                                 // 25
    {kEnter, "Enter", nullptr, IgnoresKey<StepNextQuietly>},                     // 26
    {Char('W'), "W", nullptr, IgnoresKey<WriteMenu>, kGoOnTesting},              // 27
    {Char(' '), "Space", AtLastLine, IgnoresKey<Stay>},                          // 28
    {Char(' '), "Space", nullptr, IgnoresKey<PageDown>},                         // 29
    {kPgDn, "PgDn", AtLastLine, IgnoresKey<Stay>},                               // 30
    {kPgDn, "PgDn", nullptr, IgnoresKey<PageDown>},                              // 31
    {Char('-'), "-", nullptr, StepPrevious},                                     // 32
    {Char('+'), "+", nullptr, StepNext},                                         // 33
    {kInsert, "Ins", nullptr, StepFirst},                                        // 34
    {kDelete, "Del", nullptr, StepLast},                                         // 35
    {kUp, "Up", AtLastLineOfLong, IgnoresKey<LastPageUp>},                       // 36
    {kUp, "Up", nullptr, IgnoresKey<ScrollUp>},                                  // 37
    {kDown, "Down", AtLastLine, IgnoresKey<Stay>},                               // 38
    {kDown, "Down", nullptr, IgnoresKey<ScrollDown>},                            // 39
    {kPgUp, "PgUp", OnFirstPage, IgnoresKey<Redraw>},                            // 40
    {kPgUp, "PgUp", nullptr, IgnoresKey<PageUp>},                                // 41
    {kEsc, "Esc", nullptr, IgnoresKey<EndSession>, kGoOnTesting},                // 42
    {kHome, "Home", OnFirstPage, IgnoresKey<Redraw>},                            // 43
    {kHome, "Home", nullptr, IgnoresKey<FirstPage>},                             // 44
    {kEnd, "End", AtLastLine, IgnoresKey<Stay>},                                 // 45
    {kEnd, "End", nullptr, IgnoresKey<LastPage>},                                // 46
};

}  // namespace

std::span<const KeyRow> ViewerKeyTable() {
  return kRows;
}

Next DispatchKey(Session& session, std::string_view key) {
  for (const KeyRow& row : kRows) {
    if (console::KeyText(row.key) != key) continue;
    if (row.condition != nullptr && !row.condition(session)) continue;
    const Next next = row.action(session, key);
    if (!row.goOnTesting) return next;
    if (next != Next::WaitKey) return next;
  }
  return Next::WaitKey;
}

// Gives the text that DispatchKey compares: x and X both become "X", while characters such as -
// and + stay as they are. The wait loops handle the all-zero pair of a timeout before calling
// this.
std::string ViewerKeyText(term::KeyPair key) {
  // Only a typed letter is upper-cased: a scan code that happens to be a small letter's
  // code (Alt with an F-key) must not become another key.
  if (key.ascii != 0) return std::string(1, ascii::ToUpper(static_cast<char>(key.ascii)));
  return console::KeyText(key);
}

}  // namespace viewer
