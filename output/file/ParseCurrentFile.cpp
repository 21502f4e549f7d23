// The parse's steps around the filing: its refusals, the states, zekcheck, the journal.
#include "output/file/ParseCurrentFile.h"

#include <string>
#include <vector>

#include "common/console/Clock.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/FileStamp.h"
#include "common/datastore/Journal.h"
#include "common/datastore/TextFiles.h"
#include "output/file/ConferenceFiling.h"
#include "output/marks/Marks.h"
#include "platform/shell/shell.h"
#include "platform/text/Ascii.h"
#include "session/BackToViewer.h"
#include "session/MessageColours.h"
#include "session/ProgramShell.h"
#include "session/SessionFiles.h"
#include "session/StandardDialog.h"
#include "session/StartPaths.h"

namespace output {

using namespace console::colours;
namespace {

using viewer::MsgStateValue;
using viewer::Next;
using viewer::Session;

constexpr int kGraphicsNoticeTicks = 90;
constexpr int kWorkingRow = 24;
constexpr int kLeftCol = 2;
constexpr int kNoticeRow = 21;

// The notice of the refusals over the viewer screen; the clock comes back with it.
Next RefusalNotice(Session& session, const std::string& text) {
  console::ScreenBuffer saved{};
  console::SaveScreen(saved);
  viewer::DimMessageText(session);
  viewer::StandardNotice(text, viewer::kStandardNoticeTicks);
  console::RestoreScreen(saved);
  console::SetColor(kLightGrey, kBlue);
  console::ClockShow(1);
  return Next::WaitKey;
}

Next AlreadyParsed(Session& session) {
  return RefusalNotice(session,
                       "This File Has Already Been Parsed " + session.state.UserName + ".");
}

bool IsMyZek(std::string_view fileName) {
  return ascii::UpperCased(fileName.substr(0, datastore::kMyZekFile.size())) ==
         datastore::kMyZekFile;
}

// Search hits are forgotten; true when a message still carries a state.
bool ForgetHits(Session& session) {
  bool anyState = false;
  for (int msg = 1; msg <= session.index.MessageCount; ++msg) {
    MsgStateValue& state = session.index.MsgState[msg];
    if (state == MsgStateValue::SearchHit) state = MsgStateValue::Nothing;
    if (state == MsgStateValue::MarkedAndHit) state = MsgStateValue::Marked;
    if (state != MsgStateValue::Nothing) anyState = true;
  }
  return anyState;
}

// The checker registers the BBSes of the file named in "zekpbbs.dat"; the screen is
// its own while it runs.
void RunChecker(const viewer::SessionState& state) {
  dosfs::WriteWholeFile(state.ProgramDir + std::string(datastore::kParseBbsFile),
                        datastore::JoinLines({state.FileDir, state.CurrentFile}));
  viewer::ReturnToStartDirectory(state);
  shell::RunCommandLine("zekcheck.exe", viewer::SuiteProgramContext(state));
}

// The two lines of a notice over the parse's picture, then back to the viewer screen
// as it was before the parse.
Next GraphicsNotice(Session& session, const std::string& first, const std::string& second) {
  console::PrintAt(kNoticeRow, kLeftCol, first);
  console::PrintAt(kNoticeRow + 1, kLeftCol, second);
  console::Pause(kGraphicsNoticeTicks);
  viewer::BackToViewerScreen(session.state);
  console::ClockShow(1);
  return Next::WaitKey;
}

std::optional<std::vector<std::string>> ReadRegistry(const viewer::SessionState& state) {
  try {
    std::vector<std::string> lines =
        datastore::ReadLines(state.ProgramDir + std::string(datastore::kBbsRegistry));
    if (!lines.empty()) return lines;
  } catch (const dosfs::DosFault&) {
  }
  return std::nullopt;
}

void ShowLeftOut(int leftOut, bool keptInPlace) {
  const std::string count = leftOut == 1 ? "1 message was left out:"
                                         : std::to_string(leftOut) + " messages were left out:";
  console::PrintAt(kNoticeRow, kLeftCol, count);
  console::PrintAt(kNoticeRow + 1, kLeftCol,
                   keptInPlace ? "they stay in ZEKLEFT.TXT" : "they are in ZEKLEFT.TXT");
  console::Pause(kGraphicsNoticeTicks);
}

}  // namespace

Next ParseCurrentFile(Session& session) {
  viewer::SessionState& state = session.state;
  console::ClockShow(0);
  if (viewer::IsConference(state.CurrentFile) || IsMyZek(state.CurrentFile))
    return AlreadyParsed(session);
  const std::string confDate = state.DataDir + std::string(datastore::kConfDate);
  const std::string stamp = datastore::FileStamp(viewer::MessageFilePath(state));
  if (datastore::FileHasLine(confDate, stamp)) {
    console::FlushKeys();
    return AlreadyParsed(session);
  }
  if (session.index.Partial)
    return RefusalNotice(session, "This file is too large to parse whole, " + state.UserName + ".");
  if (ForgetHits(session) && !AskIgnoreMarks(session)) {
    console::ClockShow(1);
    return Next::WaitKey;
  }

  console::SaveScreen(state.ScreenSaveA);
  console::SetGraphicsMode();
  console::LoadScreenImageOrBlank(state.FileDir + std::string(datastore::kTitlePicture));
  console::PrintAt(kWorkingRow, kLeftCol, "Checking for New BBS'");
  RunChecker(state);
  console::PrintAt(kWorkingRow, kLeftCol, std::string(25, ' '));
  console::PrintAt(kWorkingRow, kLeftCol, "Adding Messages to");

  const std::optional<std::vector<std::string>> registry = ReadRegistry(state);
  if (!registry)
    return GraphicsNotice(session, "The BBS list zekbbs.dat can't be read,",
                          "so nothing was parsed, " + state.UserName + ".");
  datastore::Journal journal(state.DataDir, datastore::kLockWait);
  if (journal.Started() == datastore::JournalStart::Busy)
    return GraphicsNotice(session, "Another program is using the files,",
                          "so nothing was parsed, " + state.UserName + ".");
  if (journal.Started() == datastore::JournalStart::Stuck)
    return GraphicsNotice(session, "A change that died can't be undone,",
                          "so nothing was parsed, " + state.UserName + ".");

  const std::string leftOverPath = state.ProgramDir + std::string(kLeftOverFile);
  const bool readingLeftOvers =
      ascii::UpperCased(viewer::MessageFilePath(state)) == ascii::UpperCased(leftOverPath);
  const FilingCount count = FileMessages(session, BbsNumbersOf(*registry), journal,
                                         readingLeftOvers ? std::string() : leftOverPath);
  journal.AppendLine(confDate, stamp);
  journal.Commit();
  if (count.leftOut > 0) ShowLeftOut(count.leftOut, readingLeftOvers);

  session.current.MsgFile = dosfs::File();
  session.viewer.LineCursor = 0;
  session.viewer.PageRow = 0;
  return Next::LoadFile;
}

}  // namespace output
