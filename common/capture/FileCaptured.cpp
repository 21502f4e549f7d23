// The steps of filing captured messages in their order, and where each one stops.
#include "common/capture/FileCaptured.h"

#include <optional>

#include "common/capture/CaptureFiles.h"
#include "common/capture/ResetCapture.h"
#include "common/datastore/InstallHome.h"
#include "common/datastore/Journal.h"
#include "platform/dosfs/HostFolders.h"
#include "platform/dosfs/dosfs.h"

namespace capture {

namespace {

// The steps for a plan made by plan once the reset is done.
FilingOutcome FileBatches(std::string_view programDir,
                          const std::function<CapturePlan(const CapturePaths&)>& plan,
                          const NextBatch& next,
                          const std::function<void(const CapturePlan&)>& planned) {
  FilingOutcome outcome;
  const CapturePaths paths = CapturePathsFor(programDir);
  // Checked before the journal is opened, so a misdirected or unreadable install is left without
  // any change.
  try {
    const std::optional<datastore::MisdirectedRecord> misdirected =
        datastore::FindMisdirectedRecord(programDir,
                                         dosfs::RunningProgramFolder().value_or(std::string()));
    if (misdirected) {
      outcome.end = FilingEnd::Misdirected;
      outcome.misdirectedLines = datastore::MisdirectedRecordLines(*misdirected);
      return outcome;
    }
  } catch (const dosfs::DosFault&) {
    outcome.end = FilingEnd::CannotRead;
    return outcome;
  }

  // One operation from the reset to the last count: it lands whole or not at all.
  std::optional<datastore::Journal> journal;
  try {
    journal.emplace(paths.dataDir, datastore::kLockWait);
  } catch (const dosfs::DosFault&) {
    outcome.end = FilingEnd::CannotRead;
    return outcome;
  }
  if (journal->Started() == datastore::JournalStart::Busy) {
    outcome.end = FilingEnd::Busy;
    return outcome;
  }
  if (journal->Started() == datastore::JournalStart::Stuck) {
    outcome.end = FilingEnd::NotRecovered;
    return outcome;
  }

  try {
    // The reset has to come before the plan: it removes the counts and the capture file whose
    // values and length the plan reads, and a plan made first would carry on from the old ones.
    outcome.start = PrepareCaptureFile(paths, *journal);
    outcome.plan = plan(paths);
    if (outcome.plan.full) journal->Commit();  // a reset or restart stands on its own
  } catch (const dosfs::DosFault&) {
    // Undoes the reset or restart as well, since neither was committed yet; the result tells
    // whether every file is back.
    outcome.end = journal->Rollback() ? FilingEnd::CannotRead : FilingEnd::NotPutBack;
    return outcome;
  }
  if (outcome.plan.full) {
    outcome.end = FilingEnd::Full;
    return outcome;
  }
  // A reset or restart is still uncommitted here, and this call stands outside the try blocks, so
  // a fault raised by planned is not turned into an outcome.
  planned(outcome.plan);

  // Works on outcome.plan itself: lineCount is filled in while the batches are written and, for an
  // open plan, adding and both totals grow by the messages drawn.
  outcome.save = WriteCapture(paths, outcome.plan, next, *journal);
  // Tested before saved, because a full result has saved false too and would otherwise be reported
  // as NotSaved.
  if (outcome.save.full)
    outcome.end = outcome.save.restored ? FilingEnd::Full : FilingEnd::NotPutBack;
  else
    outcome.end = outcome.save.saved ? FilingEnd::Filed : FilingEnd::NotSaved;
  return outcome;
}

}  // namespace

FilingOutcome FileCaptured(std::string_view programDir, std::span<const CapturedMessage> messages,
                           const std::function<void(const CapturePlan&)>& planned) {
  bool given = false;
  // The writer draws batches until it gets an empty one, so the second call must return nothing or
  // the same messages would be filed again. With no messages the first batch is already empty,
  // which matches a count of 0.
  const NextBatch once = [&] {
    if (given) return std::vector<CapturedMessage>();
    given = true;
    return std::vector<CapturedMessage>(messages.begin(), messages.end());
  };
  return FileCaptured(programDir, std::ssize(messages), once, planned);
}

FilingOutcome FileCaptured(std::string_view programDir, std::int64_t count, const NextBatch& next,
                           const std::function<void(const CapturePlan&)>& planned) {
  // The count is fixed in advance: batches that add up to any other number raise a fault in the
  // writer, and the outcome is NotSaved or NotPutBack.
  return FileBatches(
      programDir, [count](const CapturePaths& paths) { return PlanCapture(paths, count); }, next,
      planned);
}

FilingOutcome FileCaptured(std::string_view programDir, const NextBatch& next,
                           const std::function<void(const CapturePlan&)>& planned) {
  return FileBatches(programDir, PlanOpenCapture, next, planned);
}

}  // namespace capture
