// The steps of a capture run in their order.
#include "capture/CaptureRun.h"

#include <optional>
#include <span>
#include <string>

#include "capture/CaptureMessage.h"
#include "capture/CaptureScreens.h"
#include "capture/InstallRecord.h"
#include "common/capture/FileCaptured.h"
#include "common/datastore/DataFiles.h"
#include "platform/dosfs/dosfs.h"

namespace capture {

void RunCapture(bool bigMode) {
  ShowTitle();

  std::optional<CapturedMessage> message;
  try {
    message = ReadCurrentMessage(datastore::kCurrentMsg, bigMode);
  } catch (const dosfs::DosFault& fault) {
    if (fault.code() == dosfs::kBadFileMode)
      ShowMessageUnreadable(fault.what());
    else
      ShowNotStartedByReader();
    return;
  }
  if (LineCount(*message) < static_cast<std::size_t>(datastore::kHeaderLines)) {
    ShowMessageTooShort(static_cast<std::int64_t>(LineCount(*message)));
    return;
  }

  const std::string programDir = RecordedProgramDir();
  if (programDir == kNotSetUpText) {
    ShowSetupNotRun();
    return;
  }
  ShowWorking();

  const FilingOutcome outcome =
      FileCaptured(programDir, std::span<const CapturedMessage>(&*message, 1),
                   [](const CapturePlan& plan) { ShowSavedCount(plan.savedCount); });
  switch (outcome.end) {
    case FilingEnd::Filed:
      ShowLineCount(outcome.plan.lineCount);
      return;
    case FilingEnd::Misdirected:
      ShowMisdirectedRecord(outcome.misdirectedLines);
      return;
    case FilingEnd::CannotRead:
      ShowMustRunSetup();
      return;
    case FilingEnd::Busy:
      ShowCaptureBusy();
      return;
    case FilingEnd::NotRecovered:
    case FilingEnd::NotPutBack:
      ShowNotRecovered();
      return;
    case FilingEnd::Full:
      ShowCaptureFull();
      return;
    case FilingEnd::NotSaved:
      ShowNotSaved(outcome.save.reason, outcome.save.restored);
      return;
  }
}

}  // namespace capture
