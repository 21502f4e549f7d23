// The capture written as one journaled operation.
#include "capture/SaveCapture.h"

#include <vector>

#include "capture/ResetCapture.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/FileStamp.h"
#include "common/datastore/NumberFiles.h"
#include "common/datastore/NumberLine.h"
#include "common/datastore/TextFiles.h"
#include "platform/dosfs/dosfs.h"

namespace capture {

namespace {

std::uint64_t FileLength(std::string_view dosPath) {
  if (!dosfs::Exists(dosPath)) return 0;
  return dosfs::File(dosPath, dosfs::OpenMode::Read).Size();
}

}  // namespace

CapturePlan PlanCapture(const CapturePaths& paths, const CapturedMessage& message) {
  CapturePlan plan;
  // A saved count that is missing, empty, or left at "Begin" by an interrupted run
  // starts from 0, as does a missing message count.
  const std::int64_t saved = datastore::ReadCount(paths.savedCount);
  const std::int64_t messages = datastore::ReadCount(paths.index.mes);
  // The viewer, zekcheck and zekvsave read both counts as 16-bit integers: one more
  // message would make the capture file one that can no longer be filed.
  plan.full = saved >= datastore::kMostMessages || messages >= datastore::kMostMessages;
  if (plan.full) return plan;
  plan.savedCount = saved + 1;
  plan.messageCount = messages + 1;
  plan.lineCount = static_cast<std::int64_t>(message.lines.size());
  plan.captureBytes = CaptureBytes(message);
  plan.savedListEntry = SavedListEntry(message);
  plan.addStamp = !datastore::FileHasLine(paths.originalZek, datastore::kCaptureStamp);
  plan.startOffset = static_cast<std::int64_t>(FileLength(paths.captureFile)) + 1;
  return plan;
}

SaveResult WriteCapture(const CapturePaths& paths, const CapturePlan& plan,
                        datastore::Journal& journal) {
  SaveResult result;
  // Every file below, by its first change here, so that the journal is written once.
  std::vector<datastore::JournalIntent> files = {
      {paths.captureFile, datastore::JournalChange::Append},
      {paths.index.rec, datastore::JournalChange::Append},
      {paths.index.num, datastore::JournalChange::Append},
      {paths.index.mes, datastore::JournalChange::Rewrite},
      {paths.savedList, datastore::JournalChange::Append},
      {paths.savedCount, datastore::JournalChange::Rewrite}};
  if (plan.addStamp) files.push_back({paths.originalZek, datastore::JournalChange::Append});
  try {
    journal.Declare(files);
    journal.Append(paths.captureFile, plan.captureBytes);
    journal.Append(paths.index.rec, datastore::NumberLine(plan.startOffset));
    journal.Append(paths.index.num, datastore::NumberLine(plan.lineCount));
    journal.Rewrite(paths.index.mes, datastore::NumberLine(plan.messageCount));
    journal.Append(paths.savedList, plan.savedListEntry);
    journal.Rewrite(paths.savedCount, datastore::NumberLine(plan.savedCount));
    if (plan.addStamp) journal.AppendLine(paths.originalZek, datastore::kCaptureStamp);
    StampCaptureFile(paths, journal);
    journal.Commit();
    result.saved = true;
  } catch (const dosfs::DosFault& fault) {
    result.reason = fault.what();
    result.restored = journal.Rollback();
  }
  return result;
}

}  // namespace capture
