// The steps of a packet's capture in their order: every check of the packet before
// the install is touched, then the reset, the plan and the write in one operation.
#include "qwk/PacketRun.h"

#include <optional>

#include "common/capture/CaptureFiles.h"
#include "common/capture/CapturedMessage.h"
#include "common/capture/ResetCapture.h"
#include "common/capture/SaveCapture.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/InstallHome.h"
#include "common/datastore/Journal.h"
#include "platform/dosfs/HostFolders.h"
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

struct LaidOutPacket {
  ControlInfo control;
  std::vector<capture::CapturedMessage> messages;
  ConferenceCounts counts;
};

// Throws PacketError.
LaidOutPacket LayOutPacket(const std::string& hostPath, const std::set<int>& conferences) {
  const PacketFiles files = ReadPacketFiles(hostPath);
  LaidOutPacket packet;
  packet.control = ParseControlDat(files.control);
  const std::vector<PacketMessage> messages = ReadMessages(files.messages);
  ProgressBar bar{messages.size()};
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const PacketMessage& message = messages[i];
    if (!message.killed && (conferences.empty() || conferences.contains(message.conference))) {
      packet.messages.push_back(LayOutMessage(message, packet.control));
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
  const std::string programDir = RecordedProgramDir();
  const capture::CapturePaths paths = capture::CapturePathsFor(programDir);
  try {
    const std::optional<datastore::MisdirectedRecord> misdirected =
        datastore::FindMisdirectedRecord(programDir,
                                         dosfs::RunningProgramFolder().value_or(std::string()));
    if (misdirected) {
      std::vector<std::string> lines = datastore::MisdirectedRecordLines(*misdirected);
      lines.emplace_back(kNothingCaptured);
      return Refused(std::move(lines));
    }
  } catch (const dosfs::DosFault&) {
    return Refused(kRunSetup);
  }

  std::optional<datastore::Journal> journal;
  try {
    journal.emplace(paths.dataDir, datastore::kLockWait);
  } catch (const dosfs::DosFault&) {
    return Refused(kRunSetup);
  }
  if (journal->Started() == datastore::JournalStart::Busy)
    return Refused(
        {"The capture files are busy: another program kept them.", std::string(kNothingCaptured)});
  if (journal->Started() == datastore::JournalStart::Stuck)
    return Refused({"The capture files could not be put back after an earlier fault.",
                    std::string(kNothingCaptured)});

  ShowSaving();
  capture::CapturePlan plan;
  try {
    capture::PrepareCaptureFile(paths, *journal);
    plan = capture::PlanCapture(paths, packet.messages);
    if (plan.full) journal->Commit();  // a reset or restart stands on its own
  } catch (const dosfs::DosFault&) {
    if (journal->Rollback()) return Refused(kRunSetup);
    return Refused({"The capture files could not be put back!", std::string(kNothingCaptured)});
  }
  if (plan.full)
    return Refused({"The capture file is full: " + std::to_string(packet.messages.size()) +
                        " more messages would pass the " +
                        std::to_string(datastore::kMostMessages) + " it holds.",
                    "View and file it first.", std::string(kNothingCaptured)});

  const capture::SaveResult result = capture::WriteCapture(paths, plan, *journal);
  if (!result.saved)
    return Refused({"The packet was NOT captured: " + result.reason,
                    result.restored ? "Every file was put back as it was."
                                    : "Some files could not be put back yet; the next run will.",
                    std::string(kNothingCaptured)});
  ShowSummary(summary);
  return {true, std::move(summary)};
}

}  // namespace

RunReport RunPacket(const std::string& hostPath, const std::set<int>& conferences) {
  ShowTitle();
  LaidOutPacket packet;
  try {
    packet = LayOutPacket(hostPath, conferences);
  } catch (const PacketError& error) {
    return Refused({hostPath + ": " + error.text + ".", std::string(kNothingCaptured)});
  }
  std::vector<std::string> summary = SummaryLines(hostPath, packet.control, packet.counts);
  if (packet.messages.empty()) {
    ShowSummary(summary);
    return {true, std::move(summary)};
  }
  return CaptureMessages(packet, std::move(summary));
}

}  // namespace qwk
