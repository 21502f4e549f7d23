// The steps of a packet's capture in their order: every check of the packet before
// the install is touched, then the reset, the plan and the write in one operation.
#include "qwk/PacketRun.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "common/capture/CapturedMessage.h"
#include "common/capture/FileCaptured.h"
#include "common/datastore/DataFiles.h"
#include "platform/dosfs/dosfs.h"
#include "qwk/ControlDat.h"
#include "qwk/InstallRecord.h"
#include "qwk/MessageLayout.h"
#include "qwk/MessagesDat.h"
#include "qwk/PacketError.h"
#include "qwk/PacketFiles.h"
#include "qwk/QwkScreens.h"
#include "qwk/Summary.h"

namespace qwk {

namespace {

constexpr std::string_view kNothingCaptured = "Nothing was captured.";

RunReport Refused(std::vector<std::string> lines) {
  ShowRefusal(lines);
  return {false, std::move(lines)};
}

// CONTROL.DAT's lines for 65536 conferences with long names fit well within this.
constexpr std::size_t kMostControlBytes = 4 << 20;
// The capture is appended in batches of about this many bytes of text.
constexpr std::size_t kBatchBytes = 1 << 20;

// What the check of the whole packet found, before the install is touched.
struct CheckedPacket {
  ControlInfo control;
  std::int64_t capturing = 0;  // messages to capture
  ConferenceCounts counts;
};

// The message as it is captured; none for a killed one or one of a conference not
// asked for.
std::optional<capture::CapturedMessage> Captured(const PacketMessage& message,
                                                 const ControlInfo& control,
                                                 const std::set<int>& conferences) {
  if (message.killed || (!conferences.empty() && !conferences.contains(message.conference)))
    return std::nullopt;
  return LayOutMessage(message, control);
}

// The first pass: every member read to its end (so every CRC is checked) and every
// message laid out and counted, holding one message at a time. Throws PacketError.
CheckedPacket CheckPacket(const PacketArchive& archive, const std::set<int>& conferences) {
  CheckedPacket packet;
  packet.control = ParseControlDat(archive.ReadWhole("CONTROL.DAT", kMostControlBytes));
  archive.Stream("MESSAGES.DAT", [&](const ByteSource& source) {
    MessageReader reader(source);
    while (const std::optional<PacketMessage> message = reader.Next()) {
      const std::optional<capture::CapturedMessage> laid =
          Captured(*message, packet.control, conferences);
      if (!laid) continue;
      if (++packet.capturing > datastore::kMostMessages)
        throw PacketError{"it holds more messages than a capture file can (" +
                          std::to_string(datastore::kMostMessages) + ")"};
      ++packet.counts[message->conference];
    }
  });
  return packet;
}

const std::vector<std::string> kRunSetup = {"The install's files cannot be read.",
                                            "You must run 'SETUPZEK' first.",
                                            std::string(kNothingCaptured)};

// The second pass: the messages laid out again and filed in batches as one
// operation, from the reset to the capture file's stamp. A packet that no longer
// reads as it did in the check undoes the capture.
capture::FilingOutcome FileMessages(const PacketArchive& archive, const CheckedPacket& packet,
                                    const std::set<int>& conferences) {
  capture::FilingOutcome outcome;
  archive.Stream("MESSAGES.DAT", [&](const ByteSource& source) {
    MessageReader reader(source);
    ProgressBar bar{static_cast<std::size_t>(packet.capturing)};
    std::size_t done = 0;
    const capture::NextBatch next = [&] {
      std::vector<capture::CapturedMessage> batch;
      std::size_t bytes = 0;
      try {
        while (bytes < kBatchBytes) {
          const std::optional<PacketMessage> message = reader.Next();
          if (!message) break;
          std::optional<capture::CapturedMessage> laid =
              Captured(*message, packet.control, conferences);
          if (!laid) continue;
          for (const std::string& line : laid->lines) bytes += line.size() + 2;
          batch.push_back(std::move(*laid));
          ShowProgress(bar, ++done);
        }
      } catch (const PacketError& error) {
        throw dosfs::DosFault(dosfs::kDeviceIoError, "the packet changed: " + error.text);
      }
      return batch;
    };
    outcome = capture::FileCaptured(RecordedProgramDir(), packet.capturing, next,
                                    [](const capture::CapturePlan&) { ShowSaving(); });
  });
  return outcome;
}

// The outcome in zekqwk's words.
RunReport Reported(const capture::FilingOutcome& outcome, const CheckedPacket& packet,
                   std::vector<std::string> summary) {
  switch (outcome.end) {
    case capture::FilingEnd::Filed:
      ShowSummary(summary);
      return {true, std::move(summary)};
    case capture::FilingEnd::Misdirected: {
      std::vector<std::string> lines = outcome.misdirectedLines;
      lines.emplace_back(kNothingCaptured);
      return Refused(std::move(lines));
    }
    case capture::FilingEnd::CannotRead:
      return Refused(kRunSetup);
    case capture::FilingEnd::Busy:
      return Refused({"The capture files are busy: another program kept them.",
                      std::string(kNothingCaptured)});
    case capture::FilingEnd::NotRecovered:
      return Refused({"The capture files could not be put back after an earlier fault.",
                      std::string(kNothingCaptured)});
    case capture::FilingEnd::NotPutBack:
      return Refused({"The capture files could not be put back!", std::string(kNothingCaptured)});
    case capture::FilingEnd::Full:
      return Refused({"The capture file is full: " + std::to_string(packet.capturing) +
                          " more messages would pass the " +
                          std::to_string(datastore::kMostMessages) + " it holds.",
                      "View and file it first.", std::string(kNothingCaptured)});
    case capture::FilingEnd::NotSaved:
      break;
  }
  return Refused({"The packet was NOT captured: " + outcome.save.reason,
                  outcome.save.restored
                      ? "Every file was put back as it was."
                      : "Some files could not be put back yet; the next run will.",
                  std::string(kNothingCaptured)});
}

}  // namespace

RunReport RunPacket(const std::string& hostPath, const std::set<int>& conferences) {
  ShowTitle();
  try {
    const PacketArchive archive(hostPath);
    const CheckedPacket packet = CheckPacket(archive, conferences);
    std::vector<std::string> summary = SummaryLines(hostPath, packet.control, packet.counts);
    if (packet.capturing == 0) {
      ShowSummary(summary);
      return {true, std::move(summary)};
    }
    return Reported(FileMessages(archive, packet, conferences), packet, std::move(summary));
  } catch (const PacketError& error) {
    return Refused({hostPath + ": " + error.text + ".", std::string(kNothingCaptured)});
  }
}

}  // namespace qwk
