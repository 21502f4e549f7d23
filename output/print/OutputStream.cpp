// The gathered output of a batch and where it goes.
#include "output/print/OutputStream.h"

#include <filesystem>
#include <system_error>

#include "platform/dosfs/HostSteps.h"

namespace output {
namespace {

constexpr std::size_t kBlock = 64 * 1024;

// A path destination that is (or will be made) an ordinary file; devices and spoolers
// cannot be cut back.
std::optional<std::string> PrintFile() {
  const std::string destination = printer::PrinterDestination();
  if (printer::SpoolerCommand(destination)) return std::nullopt;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(destination, error);
  if (status.type() == std::filesystem::file_type::not_found ||
      status.type() == std::filesystem::file_type::regular)
    return destination;
  return std::nullopt;
}

void SendToPrinter(OutputStream& stream) {
  if (!stream.job.IsOpen()) stream.job = printer::OpenPrinter();
  if (!stream.printFile) return stream.job.Write(stream.pending);
  const std::uint64_t whole = dosfs::HostState(*stream.printFile).length;
  try {
    // A hang-up or a kill request waits until the block is whole in the file.
    const dosfs::HeldTerminationSignals held;
    stream.job.Write(stream.pending);
  } catch (const dosfs::DosFault&) {
    dosfs::CutHostFile(*stream.printFile, whole);
    throw;
  }
}

void Send(OutputStream& stream) {
  if (stream.pending.empty()) return;
  if (stream.toPrinter())
    SendToPrinter(stream);
  else
    stream.saveJournal->Append(kSaveFile, stream.pending);
  stream.pending.clear();
}

}  // namespace

OutputStream PrinterStream() {
  OutputStream stream;
  stream.printFile = PrintFile();
  stream.pending.reserve(kBlock + 256);
  return stream;
}

OutputStream SaveFileStream(datastore::Journal& journal, bool replace) {
  OutputStream stream;
  stream.saveJournal = &journal;
  journal.Declare({{std::string(kSaveFile), replace ? datastore::JournalChange::Remove
                                                    : datastore::JournalChange::Append}});
  if (replace) journal.Remove(kSaveFile);
  journal.Append(kSaveFile, {});  // a save of nothing still leaves the file
  stream.pending.reserve(kBlock + 256);
  return stream;
}

void WriteLine(OutputStream& stream, std::string_view line) {
  stream.pending.append(line);
  stream.pending.append("\r\n");
}

void WriteFormFeed(OutputStream& stream) {
  stream.pending.push_back('\f');
  EndMessage(stream);
}

void EndMessage(OutputStream& stream) {
  if (stream.pending.size() >= kBlock) Send(stream);
}

void Finish(OutputStream& stream) {
  Send(stream);
  if (stream.toPrinter()) {
    if (stream.job.IsOpen()) stream.job.Close();
  } else {
    stream.saveJournal->Commit();
  }
}

}  // namespace output
