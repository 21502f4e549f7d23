// The parse's steps around the filing: its refusals, the states, zekcheck, the journal.
#include "output/file/ParseCurrentFile.h"

#include <optional>
#include <string>
#include <utility>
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
#include "session/ReadIndex.h"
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

// Only the beginning of the name is compared, without regard to case; a name shorter than
// kMyZekFile cannot match.
bool IsMyZek(std::string_view fileName) {
  return ascii::UpperCased(fileName.substr(0, datastore::kMyZekFile.size())) ==
         datastore::kMyZekFile;
}

// Search hits are forgotten; true when a message still carries a state.
bool ForgetHits(Session& session) {
  bool anyState = false;
  for (int msg = 1; msg <= session.index.MessageCount; ++msg) {
    MsgStateValue& state = session.index.MsgState[msg];
    // The hits are taken off before the state is tested. A plain hit becomes Nothing, does not
    // count and will be filed; a marked hit becomes Marked, counts and will be passed over by
    // FileMessages, as is a message tagged for merge.
    if (state == MsgStateValue::SearchHit) state = MsgStateValue::Nothing;
    if (state == MsgStateValue::MarkedAndHit) state = MsgStateValue::Marked;
    if (state != MsgStateValue::Nothing) anyState = true;
  }
  return anyState;
}

// Why the parse cannot change the files now, in the notice's first line; none when the
// journal is ready.
std::optional<std::string> NotReady(const datastore::Journal& journal) {
  switch (journal.Started()) {
    case datastore::JournalStart::Ready:
      break;
    case datastore::JournalStart::Busy:
      return "Another program is using the files,";
    case datastore::JournalStart::Stuck:
      return "A change that died can't be undone,";
  }
  return std::nullopt;
}

// The checker registers the BBSes of the file named in "zekpbbs.dat", which is written
// as a change of its own (the checker takes the lock itself); the screen is the
// checker's while it runs. The reason, when the request could not be written.
std::optional<std::string> RunChecker(const viewer::SessionState& state) {
  {
    datastore::Journal journal(state.DataDir, datastore::kLockWait);
    if (std::optional<std::string> why = NotReady(journal)) return why;
    journal.Rewrite(state.ProgramDir + std::string(datastore::kParseBbsFile),
                    datastore::JoinLines({state.FileDir, state.CurrentFile}));
    journal.Commit();
  }
  viewer::ReturnToStartDirectory(state);
  shell::RunCommandLine("zekcheck.exe", viewer::SuiteProgramContext(state));
  return std::nullopt;
}

// zekrep may have added messages to the file since it was loaded; now that the lock is
// held nothing more can come, so the index is read again and the new messages are
// filed with the others (the capture stamp recorded after the parse starts the capture
// file afresh). The loaded messages keep their states. False when the file no longer
// begins with the messages loaded.
bool TakeInNewMessages(Session& session) {
  Session now;
  now.state = session.state;
  try {
    viewer::ReadIndex(now);
  } catch (const dosfs::DosFault&) {
    return false;
  }
  const viewer::MessageIndex& loaded = session.index;
  if (now.index.Partial || now.index.MessageCount < loaded.MessageCount) return false;
  for (int msg = 1; msg <= loaded.MessageCount; ++msg) {
    if (now.index.MsgStart[msg] != loaded.MsgStart[msg] ||
        now.index.MsgLineCount[msg] != loaded.MsgLineCount[msg])
      return false;
    now.index.MsgState[msg] = loaded.MsgState[msg];
  }
  session.index = std::move(now.index);
  return true;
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
    // A registry without a single line is treated like one that cannot be read. Parsing on with it
    // would find no BBS, and so put every message among the left-overs.
    if (!lines.empty()) return lines;
  } catch (const dosfs::DosFault&) {
  }
  // Reached by a fault as well, which ends here, so the caller can show a notice in place of
  // unwinding.
  return std::nullopt;
}

void ShowLeftOut(int leftOut, bool keptInPlace) {
  const bool one = leftOut == 1;
  const std::string count =
      one ? "1 message was left out:" : std::to_string(leftOut) + " messages were left out:";
  console::PrintAt(kNoticeRow, kLeftCol, count);
  const std::string where =
      keptInPlace ? (one ? "it stays in" : "they stay in") : (one ? "it is in" : "they are in");
  console::PrintAt(kNoticeRow + 1, kLeftCol, where + " ZEKLEFT.TXT");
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
  // Nothing of the parse could be written (zekcheck's registry included): say so
  // rather than blame the registry it then cannot read.
  if (!viewer::InstallIsWritable(state))
    return RefusalNotice(session, viewer::ReadOnlyInstallText(state));
  if (ForgetHits(session) && !AskIgnoreMarks(session)) {
    console::ClockShow(1);
    return Next::WaitKey;
  }

  console::SaveScreen(state.ScreenSaveA);
  console::SetGraphicsMode();
  console::LoadScreenImageOrBlank(state.FileDir + std::string(datastore::kTitlePicture));
  console::PrintAt(kWorkingRow, kLeftCol, "Checking for New BBS'");
  if (const std::optional<std::string> why = RunChecker(state))
    return GraphicsNotice(session, *why, "so nothing was parsed, " + state.UserName + ".");
  console::PrintAt(kWorkingRow, kLeftCol, std::string(25, ' '));
  console::PrintAt(kWorkingRow, kLeftCol, "Adding Messages to");

  const std::optional<std::vector<std::string>> registry = ReadRegistry(state);
  if (!registry)
    return GraphicsNotice(session, "The BBS list zekbbs.dat can't be read,",
                          "so nothing was parsed, " + state.UserName + ".");
  datastore::Journal journal(state.DataDir, datastore::kLockWait);
  if (const std::optional<std::string> why = NotReady(journal))
    return GraphicsNotice(session, *why, "so nothing was parsed, " + state.UserName + ".");
  if (!TakeInNewMessages(session))
    return GraphicsNotice(session, "The file changed since it was loaded,",
                          "so nothing was parsed, " + state.UserName + ".");

  const std::string leftOverPath = state.ProgramDir + std::string(kLeftOverFile);
  const bool readingLeftOvers =
      ascii::UpperCased(viewer::MessageFilePath(state)) == ascii::UpperCased(leftOverPath);
  const FilingCount count = FileMessages(session, BbsNumbersOf(*registry), journal,
                                         readingLeftOvers ? std::string() : leftOverPath,
                                         {{confDate, datastore::JournalChange::Append}});
  journal.AppendLine(confDate, stamp);
  journal.Commit();
  if (count.leftOut > 0) ShowLeftOut(count.leftOut, readingLeftOvers);

  session.current.MsgFile = dosfs::File();
  session.viewer.LineCursor = 0;
  session.viewer.PageRow = 0;
  return Next::LoadFile;
}

}  // namespace output
