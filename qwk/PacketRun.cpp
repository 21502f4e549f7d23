// The steps of a packet's capture in their order: every check of the packet before
// the install is touched, then the reset, the plan and the write in one operation.
#include "qwk/PacketRun.h"

#include <utility>

#include "common/capture/CapturedMessage.h"
#include "common/capture/FileCaptured.h"
#include "common/datastore/DataFiles.h"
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

// Runs a capture from the packet's path to a RunReport. The packet is first read, checked and laid
// out in memory, and a PacketError there becomes a refusal before filing starts. The laid-out
// messages then go to FileCaptured in one call, and its outcome picks the lines to show. Whatever
// the end, the lines shown on the screen are also the ones returned in the report.
constexpr std::string_view kNothingCaptured = "Nothing was captured.";

// The lines are shown before they are moved into the report, as they would be gone afterwards.
RunReport Refused(std::vector<std::string> lines) {
  ShowRefusal(lines);
  return {false, std::move(lines)};
}

// What filing and the summary need from a packet, held by value so that nothing refers back to the
// archive's bytes.
struct LaidOutPacket {
  ControlInfo control;
  std::vector<capture::CapturedMessage> messages;
  ConferenceCounts counts;
};

// Throws PacketError.
LaidOutPacket LayOutPacket(const std::string& hostPath, const std::set<int>& conferences) {
  const PacketFiles files = ReadPacketFiles(hostPath);
  LaidOutPacket packet;
  // CONTROL.DAT is parsed before any layout because each message's "Conf:" line looks up its
  // conference name there.
  packet.control = ParseControlDat(files.control);
  const std::vector<PacketMessage> messages = ReadMessages(files.messages);
  // The bar's total is every message in the packet, so it also advances for the ones skipped below
  // and reaches its end.
  ProgressBar bar{messages.size()};
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const PacketMessage& message = messages[i];
    // An empty set of conferences selects all of them; killed messages are left out either way.
    if (!message.killed && (conferences.empty() || conferences.contains(message.conference))) {
      packet.messages.push_back(LayOutMessage(message, packet.control));
      // Counted only for messages kept, so the counts agree with what is handed on for filing.
      ++packet.counts[message.conference];
    }
    ShowProgress(bar, i + 1);
  }
  return packet;
}

const std::vector<std::string> kRunSetup = {"The install's files cannot be read.",
                                            "You must run 'SETUPZEK' first.",
                                            std::string(kNothingCaptured)};

// The laid-out messages filed as one operation, from the reset to the capture
// file's stamp.
RunReport CaptureMessages(const LaidOutPacket& packet, std::vector<std::string> summary) {
  // The summary is passed in ready-made and shown only once the outcome is Filed; the other ends
  // replace it with a refusal.
  const capture::FilingOutcome outcome = capture::FileCaptured(
      RecordedProgramDir(), packet.messages, [](const capture::CapturePlan&) { ShowSaving(); });
  switch (outcome.end) {
    case capture::FilingEnd::Filed:
      ShowSummary(summary);
      return {true, std::move(summary)};
    case capture::FilingEnd::Misdirected: {
      // These lines come from the outcome itself; a copy is taken because outcome is const and the
      // closing line has to be added.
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
      return Refused({"The capture file is full: " + std::to_string(packet.messages.size()) +
                          " more messages would pass the " +
                          std::to_string(datastore::kMostMessages) + " it holds.",
                      "View and file it first.", std::string(kNothingCaptured)});
    // Leaves the switch for the refusal below, the one that uses the save's reason and whether the
    // files were restored.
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
  LaidOutPacket packet;
  try {
    // Only reading and layout stand inside the try, so a PacketError caught here means that filing
    // has not begun.
    packet = LayOutPacket(hostPath, conferences);
  } catch (const PacketError& error) {
    // The error texts are written to follow the path, as in "x.qwk: it holds no CONTROL.DAT."
    return Refused({hostPath + ": " + error.text + ".", std::string(kNothingCaptured)});
  }
  std::vector<std::string> summary = SummaryLines(hostPath, packet.control, packet.counts);
  // A packet with nothing to keep, because all is killed or outside the chosen conferences, counts
  // as a success: the summary is shown and FileCaptured is not called.
  if (packet.messages.empty()) {
    ShowSummary(summary);
    return {true, std::move(summary)};
  }
  return CaptureMessages(packet, std::move(summary));
}

}  // namespace qwk
