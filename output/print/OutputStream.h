// Where the bytes of a print-out or a save go: one print job at the ZEK_PRINTER
// destination, or "MYZEK.TXT" in the current directory opened for appending. Bytes are
// gathered into blocks, so a batch of thousands of messages costs few writes; a fault of
// the printer or the disk is raised as a dosfs::DosFault when a block goes out.
#pragma once

#include <string>
#include <string_view>

#include "platform/dosfs/dosfs.h"
#include "platform/printer/printer.h"

namespace output {

inline constexpr std::string_view kSaveFile = "MYZEK.TXT";

struct OutputStream {
  bool toPrinter = true;
  printer::PrintJob job;  // started at the first block, so an empty batch starts no job
  dosfs::File file;
  std::string pending;
};

OutputStream PrinterStream();
// Opens (creating it when missing) MYZEK.TXT for appending.
OutputStream SaveFileStream();

// The line and CR LF.
void WriteLine(OutputStream& stream, std::string_view line);
// The form feed that ends a message on the printer.
void WriteFormFeed(OutputStream& stream);
// Sends what is gathered and ends the job or closes the file; their faults are raised.
void Finish(OutputStream& stream);

}  // namespace output
