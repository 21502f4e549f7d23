// The steps of a capture run in their order.
#include "capture/CaptureRun.h"

#include <optional>
#include <string>
#include <vector>

#include "capture/CaptureFiles.h"
#include "capture/CaptureMessage.h"
#include "capture/CaptureScreens.h"
#include "capture/InstallRecord.h"
#include "capture/ResetCapture.h"
#include "capture/SaveCapture.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/InstallHome.h"
#include "common/datastore/TextFiles.h"
#include "platform/dosfs/HostFolders.h"
#include "platform/dosfs/dosfs.h"

namespace capture {

namespace {

// The capture file made ready: reset when it has been filed, restarted when its
// index files survived it. Throws dosfs::DosFault.
void PrepareCaptureFile(const CapturePaths& paths) {
  const std::vector<std::string> confDate = datastore::ReadLines(paths.confDate);
  if (ListsCaptureStamp(confDate)) ResetCapture(paths, confDate);
  if (IndexIsOrphaned(paths)) RestartCapture(paths);
}

}  // namespace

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

  CapturePlan plan;
  try {
    const std::optional<datastore::MisdirectedRecord> misdirected =
        datastore::FindMisdirectedRecord(programDir,
                                         dosfs::RunningProgramFolder().value_or(std::string()));
    if (misdirected) {
      ShowMisdirectedRecord(datastore::MisdirectedRecordLines(*misdirected));
      return;
    }
    PrepareCaptureFile(paths);
    plan = PlanCapture(paths, *message);
  } catch (const dosfs::DosFault&) {
    ShowMustRunSetup();
    return;
  }
  ShowSavedCount(plan.savedCount);

  const SaveResult result = WriteCapture(paths, plan);
  if (!result.saved) {
    ShowNotSaved(result.reason, result.restored);
    return;
  }
  ShowLineCount(plan.lineCount);
  StampCaptureFile(paths);
}

}  // namespace capture
