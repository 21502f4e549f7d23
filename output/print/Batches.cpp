// The batches: which messages go out, in what order, and the states they leave.
#include "output/print/Batches.h"

#include <vector>

#include "common/console/Clock.h"
#include "common/console/console.h"
#include "output/print/OutputStream.h"
#include "output/progress/ProgressFigure.h"
#include "session/ReadMessage.h"

namespace output {
namespace {

using viewer::IsMarked;
using viewer::MsgStateValue;
using viewer::Session;

// The lines now in MsgLines, the figure drawn between two of them when it is due; on
// the printer the form feed ends the message.
void Emit(Session& session, OutputStream& stream) {
  const viewer::CurrentMessage& current = session.current;
  for (int n = 1; n <= current.LineCount; ++n) {
    WriteLine(stream, current.MsgLines[n]);
    if (ProgressBetweenSteps(session.progress)) console::PresentFrame();
  }
  if (stream.toPrinter) WriteFormFeed(stream);
}

void ReadAndEmit(Session& session, OutputStream& stream, int msg) {
  session.current.CurrentMsg = msg;
  viewer::ReadMessage(session);
  Emit(session, stream);
}

void EmitSelection(Session& session, OutputStream& stream, Selection selection) {
  std::vector<MsgStateValue>& states = session.index.MsgState;
  const bool saving = !stream.toPrinter;
  for (int i = 1; i <= session.index.MessageCount; ++i) {
    switch (selection) {
      case Selection::Marked:
        if (saving) {
          // A saved message keeps its hit; only the mark goes.
          if (states[i] == MsgStateValue::MarkedAndHit) {
            states[i] = MsgStateValue::SearchHit;
            ReadAndEmit(session, stream, i);
          }
          if (states[i] == MsgStateValue::Marked) {
            states[i] = MsgStateValue::Nothing;
            ReadAndEmit(session, stream, i);
          }
        } else if (IsMarked(states[i])) {
          states[i] = MsgStateValue::Nothing;
          ReadAndEmit(session, stream, i);
        }
        break;
      case Selection::AllButMarked:
        if (!IsMarked(states[i])) ReadAndEmit(session, stream, i);
        break;
      case Selection::All:
        ReadAndEmit(session, stream, i);
        break;
      case Selection::This:
        return;
    }
  }
}

}  // namespace

viewer::Next RunBatch(Session& session, Selection selection) {
  console::ClockShow(0);
  session.viewer.ClockOn = false;
  ArmProgress(session.progress);
  console::ClearScreen();
  const bool saving = session.viewer.WriteMode == viewer::WriteTarget::Disk;
  if (saving) console::PrintAt(1, 1, "Creating file  'MYZEK.TXT'");
  console::PresentFrame();
  OutputStream stream = saving ? SaveFileStream() : PrinterStream();

  const int savedMsg = session.current.CurrentMsg;
  if (selection == Selection::This) {
    Emit(session, stream);
  } else {
    EmitSelection(session, stream, selection);
  }
  Finish(stream);

  DisarmProgress(session.progress);
  session.viewer.LineCursor = 0;
  session.viewer.PageRow = 0;
  session.current.CurrentMsg = savedMsg;
  return viewer::Next::ShowMessage;
}

}  // namespace output
