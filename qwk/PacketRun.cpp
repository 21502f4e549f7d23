// The steps of a packet's capture in their order: its small members read and checked,
// then one pass over MESSAGES.DAT that lays out and files its messages in batches as
// one operation, from the reset to the write, undone when the packet proves damaged.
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
constexpr std::string_view kStartedAfresh =
    "The capture file begins anew: the last one was filed into conferences.";

// The lines are shown before they are moved into the report, as they would be gone afterwards.
RunReport Refused(std::vector<std::string> lines) {
  ShowRefusal(lines);
  return {false, std::move(lines)};
}

// CONTROL.DAT's lines for 65536 conferences with long names fit well within this.
constexpr std::size_t kMostControlBytes = 4 << 20;
// The capture is appended in batches of about this many bytes of text.
constexpr std::size_t kBatchBytes = 1 << 20;

// The packet's small members, read whole (so their CRCs are checked) before
// MESSAGES.DAT.
struct PacketInfo {
  ControlInfo control;
  TextForms forms;
  Polls polls;
};

PacketInfo ReadPacketInfo(const PacketArchive& archive) {
  PacketInfo info;
  info.control = ParseControlDat(archive.ReadWhole("CONTROL.DAT", kMostControlBytes));
  if (archive.Has("HEADERS.DAT"))
    archive.Stream("HEADERS.DAT", [&](const ByteSource& source) { info.forms.Read(source); });
  if (archive.Has("VOTING.DAT"))
    archive.Stream("VOTING.DAT", [&](const ByteSource& source) { info.polls.Read(source); });
  return info;
}

// What the pass over MESSAGES.DAT has met so far.
struct PassCounts {
  std::int64_t capturing = 0;  // messages handed on to be captured
  ConferenceCounts counts;
  int votes = 0;  // ballots of the conferences asked for, never captured
};

// The one pass over MESSAGES.DAT: a message at a time read, checked and laid out.
struct MessagePass {
  MessageReader& reader;
  const PacketInfo& info;
  const std::set<int>& conferences;
  PassCounts& met;
  ProgressBar bar;
};

bool IsAskedFor(const PacketMessage& message, const std::set<int>& conferences) {
  return !message.killed && (conferences.empty() || conferences.contains(message.conference));
}

// A vote cast in a poll: status V, no text, and no poll of its own in VOTING.DAT.
bool IsBallot(const PacketMessage& message, const Polls& polls) {
  return message.status == 'V' && TextLines(message.text).empty() &&
         polls.Of(message.offset) == nullptr;
}

// The next message to capture, laid out; none after the last, when MESSAGES.DAT has
// been read to its end and its CRC checked. Throws PacketError.
std::optional<capture::CapturedMessage> NextToCapture(MessagePass& pass) {
  while (std::optional<PacketMessage> message = pass.reader.Next()) {
    if (!IsAskedFor(*message, pass.conferences)) continue;
    if (IsBallot(*message, pass.info.polls)) {
      ++pass.met.votes;
      continue;
    }
    if (++pass.met.capturing > datastore::kMostMessages)
      throw PacketError{"it holds more messages than a capture file can (" +
                        std::to_string(datastore::kMostMessages) + ")"};
    ++pass.met.counts[message->conference];
    const std::string number = message->number;
    const TextForm form = pass.info.forms.Of(message->offset);
    const Poll* poll = message->status == 'V' ? pass.info.polls.Of(message->offset) : nullptr;
    capture::CapturedMessage laid =
        LayOutMessage(std::move(*message), pass.info.control, form, poll);
    if (capture::LineCount(laid) > static_cast<std::size_t>(datastore::kMostMessageLines))
      throw PacketError{"message " + number + " has more than " +
                        std::to_string(datastore::kMostMessageLines) + " lines"};
    ShowProgress(pass.bar, pass.reader.BytesRead(), static_cast<std::size_t>(pass.met.capturing));
    return laid;
  }
  return std::nullopt;
}

const std::vector<std::string> kRunSetup = {"The install's files cannot be read.",
                                            "You must run 'SETUPZEK' first.",
                                            std::string(kNothingCaptured)};

// The messages filed in batches as one operation, from the reset to the capture
// file's stamp, the first already laid out. A packet found damaged or lying on the way
// undoes the capture, with the fault kept in packetFault.
capture::FilingOutcome FileMessages(MessagePass& pass, capture::CapturedMessage first,
                                    std::optional<PacketError>& packetFault) {
  std::optional<capture::CapturedMessage> pending = std::move(first);
  std::size_t lastCount = 0;  // each batch is sized as the one before, not grown to it
  const capture::NextBatch next = [&] {
    std::vector<capture::CapturedMessage> batch;
    batch.reserve(lastCount);
    std::size_t bytes = 0;
    try {
      while (bytes < kBatchBytes) {
        if (!pending) pending = NextToCapture(pass);
        if (!pending) break;
        bytes += pending->bytes.size();
        batch.push_back(std::move(*pending));
        pending.reset();
      }
    } catch (const PacketError& error) {
      packetFault = error;
      throw dosfs::DosFault(dosfs::kDeviceIoError, error.text);
    }
    lastCount = batch.size();
    return batch;
  };
  return capture::FileCaptured(RecordedProgramDir(), next,
                               [](const capture::CapturePlan&) { ShowSaving(); });
}

// The summary's lines after the conferences': the votes left out, and the total.
std::size_t ClosingLines(const PassCounts& met) {
  return met.votes > 0 ? 2 : 1;
}

// The outcome in zekqwk's words.
RunReport Reported(const capture::FilingOutcome& outcome, const PassCounts& met,
                   std::vector<std::string> summary) {
  switch (outcome.end) {
    case capture::FilingEnd::Filed: {
      // The messages the file held are in their conferences, not gone: say so, above
      // the total, which stays last.
      const bool afresh = outcome.start == capture::CaptureStart::Reset;
      if (afresh) summary.insert(summary.end() - 1, std::string(kStartedAfresh));
      ShowSummary(summary, ClosingLines(met) + (afresh ? 1 : 0));
      return {true, std::move(summary)};
    }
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
      return Refused({"The capture file is full: " + std::to_string(outcome.plan.adding) +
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
  const auto refusedFor = [&](const PacketError& error, bool restored) {
    std::vector<std::string> lines = {hostPath + ": " + error.text + "."};
    if (!restored) lines.emplace_back("Some files could not be put back yet; the next run will.");
    lines.emplace_back(kNothingCaptured);
    return Refused(std::move(lines));
  };
  PassCounts met;
  std::optional<capture::FilingOutcome> outcome;
  std::optional<PacketError> packetFault;  // found while filing, which it undid
  try {
    const PacketArchive archive(hostPath);
    const PacketInfo info = ReadPacketInfo(archive);
    archive.Stream("MESSAGES.DAT", [&](const ByteSource& source) {
      MessageReader reader(source);
      MessagePass pass{reader, info, conferences, met, {archive.ClaimedSize("MESSAGES.DAT")}};
      // The install is touched only once there is a message to capture.
      std::optional<capture::CapturedMessage> first = NextToCapture(pass);
      if (first) outcome = FileMessages(pass, std::move(*first), packetFault);
    });
    if (packetFault) return refusedFor(*packetFault, outcome->save.restored);
    std::vector<std::string> summary = SummaryLines(hostPath, info.control, met.counts, met.votes);
    if (!outcome) {
      ShowSummary(summary, ClosingLines(met));
      return {true, std::move(summary)};
    }
    return Reported(*outcome, met, std::move(summary));
  } catch (const PacketError& error) {
    // The rest of a member read after a fault while filing can hold another: the
    // first is the one to tell, with whether its undoing was whole.
    if (packetFault) return refusedFor(*packetFault, outcome->save.restored);
    return refusedFor(error, true);
  }
}

}  // namespace qwk
