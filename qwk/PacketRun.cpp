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
#include "qwk/PacketSections.h"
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
// The viewer counts a message's lines in 16 bits.
constexpr int kMostMessageLines = 32767;

// What the check of the whole packet found, before the install is touched.
struct CheckedPacket {
  ControlInfo control;
  TextForms forms;
  Polls polls;
  std::int64_t capturing = 0;  // messages to capture
  ConferenceCounts counts;
  int votes = 0;  // ballots of the conferences asked for, never captured
};

bool IsAskedFor(const PacketMessage& message, const std::set<int>& conferences) {
  return !message.killed && (conferences.empty() || conferences.contains(message.conference));
}

// A vote cast in a poll: status V, no text, and no poll of its own in VOTING.DAT.
bool IsBallot(const PacketMessage& message, const Polls& polls) {
  return message.status == 'V' && TextLines(message.text).empty() &&
         polls.Of(message.offset) == nullptr;
}

capture::CapturedMessage LaidOut(PacketMessage message, const CheckedPacket& packet) {
  const TextForm form = packet.forms.Of(message.offset);
  const Poll* poll = message.status == 'V' ? packet.polls.Of(message.offset) : nullptr;
  return LayOutMessage(std::move(message), packet.control, form, poll);
}

// Every line of a text laid out comes from at least one of its bytes (a line end or
// a character), so only a long text, or a poll's, can lay out into more lines than
// the viewer counts; such a message is laid out to see.
void CheckLineCount(const PacketMessage& message, const CheckedPacket& packet) {
  const bool poll = message.status == 'V' && packet.polls.Of(message.offset) != nullptr;
  const std::size_t mostLines = datastore::kHeaderLines + 1 + message.text.size();
  if (!poll && mostLines <= static_cast<std::size_t>(kMostMessageLines)) return;
  if (LaidOut(message, packet).lines.size() > static_cast<std::size_t>(kMostMessageLines))
    throw PacketError{"message " + message.number + " has more than " +
                      std::to_string(kMostMessageLines) + " lines"};
}

// The first pass: every member read to its end (so every CRC is checked) and every
// message's header checked and counted, holding one message at a time. Throws
// PacketError.
CheckedPacket CheckPacket(const PacketArchive& archive, const std::set<int>& conferences) {
  CheckedPacket packet;
  packet.control = ParseControlDat(archive.ReadWhole("CONTROL.DAT", kMostControlBytes));
  if (archive.Has("HEADERS.DAT"))
    archive.Stream("HEADERS.DAT", [&](const ByteSource& source) { packet.forms.Read(source); });
  if (archive.Has("VOTING.DAT"))
    archive.Stream("VOTING.DAT", [&](const ByteSource& source) { packet.polls.Read(source); });
  archive.Stream("MESSAGES.DAT", [&](const ByteSource& source) {
    MessageReader reader(source);
    while (const std::optional<PacketMessage> message = reader.Next()) {
      if (!IsAskedFor(*message, conferences)) continue;
      if (IsBallot(*message, packet.polls)) {
        ++packet.votes;
        continue;
      }
      CheckLineCount(*message, packet);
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
          std::optional<PacketMessage> message = reader.Next();
          if (!message) break;
          if (!IsAskedFor(*message, conferences) || IsBallot(*message, packet.polls)) continue;
          capture::CapturedMessage laid = LaidOut(std::move(*message), packet);
          for (const std::string& line : laid.lines) bytes += line.size() + 2;
          batch.push_back(std::move(laid));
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

// The summary's lines after the conferences': the votes left out, and the total.
std::size_t ClosingLines(const CheckedPacket& packet) {
  return packet.votes > 0 ? 2 : 1;
}

// The outcome in zekqwk's words.
RunReport Reported(const capture::FilingOutcome& outcome, const CheckedPacket& packet,
                   std::vector<std::string> summary) {
  switch (outcome.end) {
    case capture::FilingEnd::Filed:
      ShowSummary(summary, ClosingLines(packet));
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
    std::vector<std::string> summary =
        SummaryLines(hostPath, packet.control, packet.counts, packet.votes);
    if (packet.capturing == 0) {
      ShowSummary(summary, ClosingLines(packet));
      return {true, std::move(summary)};
    }
    return Reported(FileMessages(archive, packet, conferences), packet, std::move(summary));
  } catch (const PacketError& error) {
    return Refused({hostPath + ": " + error.text + ".", std::string(kNothingCaptured)});
  }
}

}  // namespace qwk
