// The steps of a capture run in their order.
#include "capture/CaptureRun.h"

#include <optional>
#include <span>
#include <string>

#include "capture/CaptureMessage.h"
#include "capture/CaptureScreens.h"
#include "capture/InstallRecord.h"
#include "common/capture/CaptureFiles.h"
#include "common/capture/ResetCapture.h"
#include "common/capture/SaveCapture.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/InstallHome.h"
#include "common/datastore/Journal.h"
#include "platform/dosfs/HostFolders.h"
#include "platform/dosfs/dosfs.h"

namespace capture {

void RunCapture(bool bigMode) {
  ShowTitle();

  std::optional<CapturedMessage> message;
  try {
    message = ReadCurrentMessage(datastore::kCurrentMsg, bigMode);
  } catch (const dosfs::DosFault&) {
    ShowNotStartedByReader();
    return;
  }
  if (message->lines.size() < static_cast<std::size_t>(datastore::kHeaderLines)) {
    ShowMessageTooShort(static_cast<std::int64_t>(message->lines.size()));
    return;
  }

  const std::string programDir = RecordedProgramDir();
  if (programDir == kNotSetUpText) {
    ShowSetupNotRun();
    return;
  }
  const CapturePaths paths = CapturePathsFor(programDir);
  ShowWorking();

  try {
    const std::optional<datastore::MisdirectedRecord> misdirected =
        datastore::FindMisdirectedRecord(programDir,
                                         dosfs::RunningProgramFolder().value_or(std::string()));
    if (misdirected) {
      ShowMisdirectedRecord(datastore::MisdirectedRecordLines(*misdirected));
      return;
    }
  } catch (const dosfs::DosFault&) {
    ShowMustRunSetup();
    return;
  }

  // One operation from the reset to the last count: it lands whole or not at all.
  std::optional<datastore::Journal> journal;
  try {
    journal.emplace(paths.dataDir, datastore::kLockWait);
  } catch (const dosfs::DosFault&) {
    ShowMustRunSetup();
    return;
  }
  if (journal->Started() == datastore::JournalStart::Busy) {
    ShowCaptureBusy();
    return;
  }
  if (journal->Started() == datastore::JournalStart::Stuck) {
    ShowNotRecovered();
    return;
  }

  CapturePlan plan;
  try {
    PrepareCaptureFile(paths, *journal);
    plan = PlanCapture(paths, std::span<const CapturedMessage>(&*message, 1));
    if (plan.full) journal->Commit();  // a reset or restart stands on its own
  } catch (const dosfs::DosFault&) {
    if (journal->Rollback())
      ShowMustRunSetup();
    else
      ShowNotRecovered();
    return;
  }
  if (plan.full) {
    ShowCaptureFull();
    return;
  }
  ShowSavedCount(plan.savedCount);

  const SaveResult result = WriteCapture(paths, plan, *journal);
  if (!result.saved) {
    ShowNotSaved(result.reason, result.restored);
    return;
  }
  ShowLineCount(plan.lineCount);
}

}  // namespace capture
