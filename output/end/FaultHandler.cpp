// The fault table and the handler that follows it.
#include "output/end/FaultHandler.h"

#include <algorithm>
#include <string>

#include "common/console/Clock.h"
#include "common/console/console.h"
#include "output/end/EndOfSession.h"
#include "session/SessionFiles.h"
#include "session/StartPaths.h"

namespace output {

using namespace console::colours;
namespace {

// Device faults the file layer has no names for.
constexpr int kDeviceTimeout = 24;
constexpr int kDeviceUnavailable = 68;

// Counts only while a conference is the current file; for other files this code is in no later
// list and reaches the silent last row.
constexpr int kLoadRefusalCodes[] = {dosfs::kFileNotFound};
constexpr int kPrinterCodes[] = {kDeviceTimeout, dosfs::kDeviceFault, dosfs::kOutOfPaper,
                                 dosfs::kDeviceIoError, kDeviceUnavailable};
constexpr int kDiskCodes[] = {dosfs::kDiskFull, dosfs::kDiskNotReady, dosfs::kDiskMediaError};
constexpr int kPathCodes[] = {dosfs::kPathFileAccess, dosfs::kPathNotFound};

constexpr std::string_view kLoadRefusalLines[] = {
    "You are attempting to load a file with  '(' as the first character. This is not allowed.",
    "   Re-Starting Program."};
// The empty first entry leaves a blank line at the top of the screen; the repeated-fault screen
// skips it.
constexpr std::string_view kPrinterLines[] = {"", "MAJOR PROBLEM WITH PRINTER!",
                                              "RE-STARTING PROGRAM."};
constexpr std::string_view kDiskLines[] = {"", "MAJOR PROBLEM WITH DISK DRIVE!",
                                           "RE-STARTING PROGRAM."};
// The last entry is completed by LineText: for a user called Ann it reads "Sorry Ann."
constexpr std::string_view kPathLines[] = {
    "I can't find a certain file, This may be my problem it may be yours.",
    "Trying to fix problem.", "Re-starting program!", "Sorry "};

using viewer::Next;

// Rows are tried from the top and the first that takes the fault wins. The last has no codes and
// so takes whatever is left, which is why it must stay last: a row put after it would never be
// reached. Only the path row signs its last line and goes back to the start directory.
constexpr FaultRow kFaultTable[] = {
    {kLoadRefusalCodes, true, FaultScreen::LoadRefusal, kLoadRefusalLines, 1, false, 180, false,
     Next::FullRestart},
    {kPrinterCodes, false, FaultScreen::FortyColumns, kPrinterLines, 2, false, 54, false,
     Next::FullRestart},
    {kDiskCodes, false, FaultScreen::FortyColumns, kDiskLines, 2, false, 54, false,
     Next::FullRestart},
    {kPathCodes, false, FaultScreen::EightyColumns, kPathLines, 1, true, 90, true,
     Next::FullRestart},
    {{}, false, FaultScreen::Silent, {}, 0, false, 0, false, Next::LoadAtCountCheck},
};

constexpr int kBeeps = 3;
constexpr int kRepeatTicks = 90;
constexpr std::string_view kRepeatEnd = "The same problem came back at once, so ZEKVIEW ends here.";

bool Takes(const FaultRow& row, const viewer::SessionState& state, int code) {
  // A conference-only row is passed over before its codes are looked at, so the same code can
  // still match a later row.
  if (row.conferenceOnly && !viewer::IsConference(state.CurrentFile)) return false;
  return row.codes.empty() || std::ranges::find(row.codes, code) != row.codes.end();
}

std::string LineText(const FaultRow& row, const viewer::SessionState& state, std::size_t i) {
  std::string text(row.lines[i]);
  // The name is added to the final line only, so reordering a signed row's lines changes which one
  // receives it.
  if (row.signedWithName && i + 1 == row.lines.size()) text += state.UserName + ".";
  return text;
}

// A plain screen for the lines, in the mode the row asks for; the title bar's clock
// stops first, or it would go on ticking over the lines.
void PrepareScreen(viewer::Session& session, FaultScreen screen) {
  session.viewer.ClockOn = false;
  console::ClockShow(0);
  console::ResetTextWindow();
  console::SetColor(kLightGrey, kBlack);
  // Only FortyColumns needs the graphics mode; LoadRefusal and EightyColumns share text mode.
  if (screen == FaultScreen::FortyColumns)
    console::SetGraphicsMode(0, 1);
  else
    console::SetTextMode();
  console::Locate(1, 1);
}

void ShowLines(viewer::Session& session, const FaultRow& row) {
  const viewer::SessionState& state = session.state;
  PrepareScreen(session, row.screen);
  // This screen starts at row 20 and beeps between its texts, where the others beep after the
  // last. Its first text has 88 characters, more than an 80-column row, and Print instead of
  // PrintLine lets the second, with its three leading spaces, follow on.
  if (row.screen == FaultScreen::LoadRefusal) {
    console::Locate(20, 1);
    console::Print(LineText(row, state, 0));
    console::Bell(kBeeps);
    for (std::size_t i = 1; i < row.lines.size(); ++i) console::Print(LineText(row, state, i));
    return;
  }
  for (std::size_t i = 0; i < row.lines.size(); ++i) console::PrintLine(LineText(row, state, i));
  console::Bell(kBeeps);
}

// Ends the program instead of restarting it, since a restart would only meet the fault again. It
// shows just the first problemLines texts of the row, leaving out the promise to restart: for a
// printer fault the empty line is skipped, "MAJOR PROBLEM WITH PRINTER!" is printed and
// "RE-STARTING PROGRAM." is not. A fault of the silent row has no such lines, so the fault's own
// text stands alone above the closing sentence.
Next EndAfterRepeatedFault(viewer::Session& session, const dosfs::DosFault& fault) {
  const FaultRow& row = FaultRowFor(session.state, fault.code());
  PrepareScreen(session, FaultScreen::EightyColumns);
  for (int i = 0; i < row.problemLines; ++i) {
    const std::string line = LineText(row, session.state, static_cast<std::size_t>(i));
    if (!line.empty()) console::PrintLine(line);
  }
  console::PrintLine(fault.what());
  console::PrintLine(kRepeatEnd);
  console::Bell(kBeeps);
  console::Pause(kRepeatTicks);
  // Needed here because this way out bypasses FarewellSequence; the restarting path leaves the
  // note alone.
  NoteSessionEnded(session.state);
  CloseSessionFiles(session);
  return Next::End;
}

}  // namespace

std::span<const FaultRow> FaultTable() {
  return kFaultTable;
}

const FaultRow& FaultRowFor(const viewer::SessionState& state, int code) {
  for (const FaultRow& row : kFaultTable) {
    if (Takes(row, state, code)) return row;
  }
  // The row without codes already takes every fault in the loop; this return gives the function a
  // valid result on all paths.
  return kFaultTable[std::size(kFaultTable) - 1];
}

Next HandleFault(viewer::Session& session, const dosfs::DosFault& fault) {
  const FaultRow& row = FaultRowFor(session.state, fault.code());
  // Leaves at once: no screen change, no pause, and the message file stays open for the step that
  // follows.
  if (row.screen == FaultScreen::Silent) return row.next;
  ShowLines(session, row);
  console::Pause(row.ticks);
  if (row.toStartDirectory) viewer::ReturnToStartDirectory(session.state);
  // The rows that show a screen all lead to a full restart, which therefore begins without the old
  // message file held open.
  CloseSessionFiles(session);
  return row.next;
}

Next HandleFault(viewer::Session& session, FaultGuard& guard, const dosfs::DosFault& fault) {
  // A key read since the last fault means the user has got further, so earlier faults no longer
  // count as repeats.
  if (guard.keysRead != console::KeysRead()) {
    guard.keysRead = console::KeysRead();
    guard.faults.clear();
  }
  // Code and text are compared together, so the same code with a different text is a new fault.
  std::pair<int, std::string> seen{fault.code(), fault.what()};
  // The match may be with any fault since the last key, not just the latest: A, B, A ends the
  // program at the third, which stops restarts that alternate between two faults.
  if (std::ranges::find(guard.faults, seen) != guard.faults.end())
    return EndAfterRepeatedFault(session, fault);
  // Recorded before handling, so that the same fault met right after the restart is recognised.
  guard.faults.push_back(std::move(seen));
  return HandleFault(session, fault);
}

}  // namespace output
