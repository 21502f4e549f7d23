// Where the bytes of a print-out or a save go: one print job at the ZEK_PRINTER
// destination, or "MYZEK.TXT" in the current directory, appended to as one change of
// the journal. Bytes are gathered into blocks that go out only where a message ends,
// so a batch of thousands of messages costs few writes and what reaches the file is
// whole messages; a fault of the printer or the disk is raised as a dosfs::DosFault
// when a block goes out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/datastore/DataFiles.h"
#include "common/datastore/Journal.h"
#include "platform/printer/printer.h"

namespace output {

inline constexpr std::string_view kSaveFile = datastore::kMyZekFile;

struct OutputStream {
  printer::PrintJob job;  // started at the first block, so an empty batch starts no job
  // A printer destination that is a file: cut back to its length before a block whose
  // write failed, so it keeps only the whole messages written before.
  std::optional<std::string> printFile;
  datastore::Journal* saveJournal = nullptr;  // saving: the change MYZEK.TXT is part of
  std::string pending;
  bool toPrinter() const { return saveJournal == nullptr; }
};

OutputStream PrinterStream();
// Appends to MYZEK.TXT (creating it when missing) through the journal, whose lock the
// caller holds; the journal outlives the stream. With replace the old file is set
// aside in the same change first, so it comes back when the save does not land.
OutputStream SaveFileStream(datastore::Journal& journal, bool replace);

// The line and CR LF.
void WriteLine(OutputStream& stream, std::string_view line);
// The form feed that ends a message on the printer (or a part of a merge print-out).
void WriteFormFeed(OutputStream& stream);
// A message ends here: a full block may go out.
void EndMessage(OutputStream& stream);
// Sends what is gathered and ends the job, or commits the save; their faults are raised.
void Finish(OutputStream& stream);

}  // namespace output
