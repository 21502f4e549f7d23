// The batches: which messages go out, in what order, and the states they leave. The
// messages are read through one stream over the file, in file order.
#include "output/print/Batches.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/Clock.h"
#include "common/console/console.h"
#include "common/datastore/MessageStream.h"
#include "output/print/OutputStream.h"
#include "output/progress/ProgressFigure.h"
#include "session/ReadMessage.h"
#include "session/SessionFiles.h"

namespace output {
namespace {

using viewer::IsMarked;
using viewer::MsgStateValue;
using viewer::Session;

constexpr int kNoticeTicks = 90;

// The message's lines, the figure drawn between two of them when it is due; on the
// printer the form feed ends the message.
void Emit(Session& session, OutputStream& stream, std::span<const std::string_view> lines) {
  for (const std::string_view line : lines) {
    WriteLine(stream, line);
    if (ProgressBetweenSteps(session.progress)) console::PresentFrame();
  }
  if (stream.toPrinter())
    WriteFormFeed(stream);
  else
    EndMessage(stream);
}

void EmitCurrent(Session& session, OutputStream& stream) {
  const viewer::CurrentMessage& current = session.current;
  std::vector<std::string_view> lines;
  for (int n = 1; n <= current.LineCount; ++n) lines.emplace_back(current.MsgLines[n]);
  Emit(session, stream, lines);
}

// Whether message i goes out, and the state it leaves: printing the marked clears marks
// and hits, saving them keeps the hits.
bool TakeFromSelection(MsgStateValue& state, Selection selection, bool saving) {
  switch (selection) {
    case Selection::Marked:
      if (!IsMarked(state)) return false;
      state = saving && state == MsgStateValue::MarkedAndHit ? MsgStateValue::SearchHit
                                                             : MsgStateValue::Nothing;
      return true;
    case Selection::AllButMarked:
      return !IsMarked(state);
    case Selection::All:
      return true;
    case Selection::This:
      break;
  }
  return false;
}

void EmitSelection(Session& session, OutputStream& stream, Selection selection) {
  dosfs::File file(viewer::MessageFilePath(session.state), dosfs::OpenMode::Read);
  datastore::MessageStream messages(file);
  std::vector<MsgStateValue>& states = session.index.MsgState;
  for (int i = 1; i <= session.index.MessageCount; ++i) {
    if (TakeFromSelection(states[i], selection, !stream.toPrinter()))
      Emit(session, stream, viewer::StreamMessage(session, messages, i));
  }
}

void EmitBatch(Session& session, OutputStream& stream, Selection selection) {
  if (selection == Selection::This)
    EmitCurrent(session, stream);
  else
    EmitSelection(session, stream, selection);
  Finish(stream);
}

// A save is one change of the journal, so a kill or a full disk leaves MYZEK.TXT as it
// was or with the whole batch; when the files are not free, a notice and no save.
void SaveBatch(Session& session, Selection selection, SaveOver saveOver) {
  datastore::Journal journal(session.state.DataDir, datastore::kLockWait);
  if (journal.Started() != datastore::JournalStart::Ready) {
    console::PrintAt(3, 1,
                     journal.Started() == datastore::JournalStart::Busy
                         ? "Another program is using the files,"
                         : "A change that died can't be undone,");
    console::PrintAt(4, 1, "so nothing was saved, " + session.state.UserName + ".");
    console::Pause(kNoticeTicks);
    return;
  }
  OutputStream stream = SaveFileStream(journal, saveOver == SaveOver::Replace);
  EmitBatch(session, stream, selection);
}

}  // namespace

viewer::Next RunBatch(Session& session, Selection selection, SaveOver saveOver) {
  console::ClockShow(0);
  session.viewer.ClockOn = false;
  ArmProgress(session.progress);
  console::ClearScreen();
  const bool saving = session.viewer.WriteMode == viewer::WriteTarget::Disk;
  if (saving) console::PrintAt(1, 1, "Creating file  'MYZEK.TXT'");
  console::PresentFrame();

  const int savedMsg = session.current.CurrentMsg;
  if (saving) {
    SaveBatch(session, selection, saveOver);
  } else {
    OutputStream stream = PrinterStream();
    EmitBatch(session, stream, selection);
  }

  DisarmProgress(session.progress);
  session.viewer.LineCursor = 0;
  session.viewer.PageRow = 0;
  session.current.CurrentMsg = savedMsg;
  return viewer::Next::ShowMessage;
}

}  // namespace output
