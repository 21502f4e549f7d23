// Filing captured messages in an install, every step in its order: the check that the
// install-path record leads to the program's own install, then the reset or restart,
// the plan and the write as one journaled operation. zekrep and zekqwk each show the
// outcome in their own words.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/capture/CapturedMessage.h"
#include "common/capture/ResetCapture.h"
#include "common/capture/SaveCapture.h"

namespace capture {

enum class FilingEnd {
  Filed,
  Misdirected,   // the record leads to another install: misdirectedLines say which
  CannotRead,    // the install's files cannot be read; every file is as it was
  Busy,          // another program kept the capture files for the whole wait
  NotRecovered,  // a change cut short earlier could not be undone; nothing was filed
  NotPutBack,    // the reset or the plan failed and could not all be undone
  Full,          // the messages would pass the most the counts hold: a reset stands,
                 // but for an open count, where every file is as it was
  NotSaved,      // the write failed: save says why and whether all was put back
};

struct FilingOutcome {
  FilingEnd end = FilingEnd::Filed;
  std::vector<std::string> misdirectedLines;
  CaptureStart start = CaptureStart::Continued;  // from the plan on
  CapturePlan plan;                              // from the plan on
  SaveResult save;                               // for Filed and NotSaved
};

// Files the messages in the install at programDir. planned is called with the plan
// before anything is written. Raises nothing for disk faults.
FilingOutcome FileCaptured(std::string_view programDir, std::span<const CapturedMessage> messages,
                           const std::function<void(const CapturePlan&)>& planned);
// The same for count messages that come in batches (see NextBatch), so that a large
// capture is never held whole: every batch lands in the one operation.
FilingOutcome FileCaptured(std::string_view programDir, std::int64_t count, const NextBatch& next,
                           const std::function<void(const CapturePlan&)>& planned);
// The same for batches whose count is known only after the last (see PlanOpenCapture):
// planned sees the plan before the count; plan.adding holds it after, also when Full.
FilingOutcome FileCaptured(std::string_view programDir, const NextBatch& next,
                           const std::function<void(const CapturePlan&)>& planned);

}  // namespace capture
