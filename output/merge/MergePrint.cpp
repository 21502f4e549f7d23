// Merge printing through the printer stream of the batches.
#include "output/merge/MergePrint.h"

#include "common/console/console.h"
#include "output/marks/Marks.h"
#include "output/print/OutputStream.h"
#include "session/ReadMessage.h"
#include "session/StandardDialog.h"

namespace output {
namespace {

using viewer::MsgStateValue;
using viewer::Next;
using viewer::Session;

// Lines from `first` of the message now in MsgLines, up to the first at or after it
// that holds the marker (case as written).
void EmitUntilMarker(const Session& session, OutputStream& stream, int first) {
  // Lines count from 1 and LineCount is included. The marker line itself is not written; a part
  // without a marker goes out to its end, and one with fewer lines than `first` writes nothing.
  const viewer::CurrentMessage& current = session.current;
  for (int n = first; n <= current.LineCount; ++n) {
    if (current.MsgLines[n].find(kContinuationMarker) != std::string::npos) return;
    WriteLine(stream, current.MsgLines[n]);
  }
}

// The captures of zekrep and zekqwk begin their text right under the 7 header lines; a
// mail reader's own print-out leaves a blank line there. Either way the text is kept.
int FirstBodyLine(const viewer::CurrentMessage& part) {
  const int under = kMergedPartHeaderLines + 1;
  if (under > part.LineCount) return under;
  const std::string& line = part.MsgLines[under];
  const bool blank = line.find_first_not_of(" \t") == std::string::npos;
  return blank ? under + 1 : under;
}

void ReadPart(Session& session, int msg) {
  session.index.MsgState[msg] = MsgStateValue::Nothing;
  session.current.CurrentMsg = msg;
  viewer::ReadMessage(session);
}

void Notice(std::string_view text) {
  viewer::OpenStandardDialog();
  console::PrintAt(viewer::kDialogTextRow, viewer::kDialogTextCol, text);
  console::Pause(viewer::kStandardNoticeTicks);
}

}  // namespace

Next MergePrint(Session& session) {
  std::vector<MsgStateValue>& states = session.index.MsgState;
  int tags = 0;
  int firstPart = 0;
  for (int i = session.index.MessageCount; i >= 1; --i) {
    if (states[i] != MsgStateValue::TaggedForMerge) continue;
    ++tags;
    firstPart = i;
  }
  const std::string& name = session.state.UserName;
  if (tags < 2) {
    console::ScreenBuffer saved{};
    console::SaveScreen(saved);
    Notice("Nothing to Merge " + name + " :(");
    console::RestoreScreen(saved);
    return Next::WaitKey;
  }
  Notice("Printing Merged Messages " + name + " :)");

  const int savedMsg = session.current.CurrentMsg;
  OutputStream stream = PrinterStream();
  ReadPart(session, firstPart);
  EmitUntilMarker(session, stream, 1);
  for (int i = 1; i <= session.index.MessageCount; ++i) {
    session.current.CurrentMsg = i;
    if (states[i] != MsgStateValue::TaggedForMerge) continue;
    ReadPart(session, i);
    EmitUntilMarker(session, stream, FirstBodyLine(session.current));
    WriteFormFeed(stream);
  }
  Finish(stream);

  session.viewer.LineCursor = 0;
  session.viewer.PageRow = 0;
  session.current.CurrentMsg = savedMsg;
  MergeCheck(session);
  return Next::ShowMessage;
}

}  // namespace output
