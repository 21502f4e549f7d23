// The four batches of the print and save menus: the current message, the marked ones,
// all but the marked ones, or all of them, sent to the printer (each message followed
// by a form feed) or appended to MYZEK.TXT (nothing between messages).
#pragma once

#include "session/Flow.h"
#include "session/Session.h"

namespace output {

enum class Selection { This = 1, Marked = 2, AllButMarked = 3, All = 4 };

// What a save does with a MYZEK.TXT already there.
enum class SaveOver { Add, Replace };

// Runs the batch on the graphics screen (already set) with the progress figure every 5
// seconds, by WriteMode: Printer prints, Disk saves (replacing MYZEK.TXT in the same
// change of the journal when asked, so a save that fails keeps the old file). Printing
// the marked messages clears their marks (1 and 3 become 0); saving them keeps the hits
// (3 becomes 2, 1 becomes 0). Ends on the message it started from: ShowMessage.
[[nodiscard]] viewer::Next RunBatch(viewer::Session& session, Selection selection,
                                    SaveOver saveOver = SaveOver::Add);

}  // namespace output
