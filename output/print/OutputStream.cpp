// The gathered output of a batch and where it goes.
#include "output/print/OutputStream.h"

namespace output {
namespace {

constexpr std::size_t kBlock = 64 * 1024;

// An empty buffer returns at once, which is why a batch without output opens no print job. The
// buffer is cleared only after the write has returned.
void Send(OutputStream& stream) {
  if (stream.pending.empty()) return;
  if (stream.toPrinter) {
    if (!stream.job.IsOpen()) stream.job = printer::OpenPrinter();
    stream.job.Write(stream.pending);
  } else {
    stream.file.Write(stream.pending);
  }
  stream.pending.clear();
}

// The size is tested after a whole line has been added, so blocks may run slightly over: 65,530
// bytes plus an 80-character line and CR LF make 65,612, sent as one block. The 256 spare bytes
// reserved by the two stream makers leave room for this.
void SendWhenFull(OutputStream& stream) {
  if (stream.pending.size() >= kBlock) Send(stream);
}

}  // namespace

OutputStream PrinterStream() {
  OutputStream stream;
  stream.pending.reserve(kBlock + 256);
  return stream;
}

OutputStream SaveFileStream() {
  OutputStream stream;
  stream.toPrinter = false;
  stream.file = dosfs::File(kSaveFile, dosfs::OpenMode::Append);
  stream.pending.reserve(kBlock + 256);
  return stream;
}

void WriteLine(OutputStream& stream, std::string_view line) {
  stream.pending.append(line);
  stream.pending.append("\r\n");
  SendWhenFull(stream);
}

void WriteFormFeed(OutputStream& stream) {
  stream.pending.push_back('\f');
  SendWhenFull(stream);
}

void Finish(OutputStream& stream) {
  Send(stream);
  // The job may never have been opened, so it is tested first; the save file was opened at the
  // start and is closed even when nothing was written.
  if (stream.toPrinter) {
    if (stream.job.IsOpen()) stream.job.Close();
  } else {
    stream.file.Close();
  }
}

}  // namespace output
