// The capture written as one unit, with its rollback.
#include "capture/SaveCapture.h"

#include <functional>
#include <limits>

#include "common/datastore/FileStamp.h"
#include "common/datastore/NumberFiles.h"
#include "common/datastore/TextFiles.h"
#include "platform/dosfs/dosfs.h"

namespace capture {

namespace {

// The count after this capture. A stored count at the top of the 64-bit range has
// no next value; it counts as no number, as one too large to read does.
std::int64_t RaisedCount(std::string_view dosPath) {
  const std::int64_t count = datastore::ReadCount(dosPath);
  return count == std::numeric_limits<std::int64_t>::max() ? 1 : count + 1;
}

}  // namespace

CapturePlan PlanCapture(const CapturePaths& paths, const CapturedMessage& message) {
  CapturePlan plan;
  // A saved count that is missing, empty, or left at "Begin" by an interrupted run
  // starts from 0, as does a missing message count.
  plan.savedCount = RaisedCount(paths.savedCount);
  plan.messageCount = RaisedCount(paths.index.mes);
  plan.lineCount = static_cast<std::int64_t>(message.lines.size());
  plan.captureBytes = CaptureBytes(message);
  plan.savedListEntry = SavedListEntry(message);
  plan.addStamp = !datastore::FileHasLine(paths.originalZek, datastore::kCaptureStamp);

  plan.before.push_back(SnapshotForAppend(paths.captureFile));
  plan.startOffset = static_cast<std::int64_t>(plan.before.back().length) + 1;
  plan.before.push_back(SnapshotForAppend(paths.index.rec));
  plan.before.push_back(SnapshotForAppend(paths.index.num));
  plan.before.push_back(SnapshotForRewrite(paths.index.mes));
  plan.before.push_back(SnapshotForAppend(paths.savedList));
  plan.before.push_back(SnapshotForRewrite(paths.savedCount));
  if (plan.addStamp) plan.before.push_back(SnapshotForAppend(paths.originalZek));
  return plan;
}

SaveResult WriteCapture(const CapturePaths& paths, const CapturePlan& plan) {
  // In the order of plan.before: write i changes the file of snapshot i.
  const std::function<void()> writes[] = {
      [&] { dosfs::AppendToFile(paths.captureFile, plan.captureBytes); },
      [&] { datastore::AppendNumber(paths.index.rec, plan.startOffset); },
      [&] { datastore::AppendNumber(paths.index.num, plan.lineCount); },
      [&] { datastore::WriteCount(paths.index.mes, plan.messageCount); },
      [&] { dosfs::AppendToFile(paths.savedList, plan.savedListEntry); },
      [&] { datastore::WriteCount(paths.savedCount, plan.savedCount); },
      [&] { datastore::AppendLine(paths.originalZek, datastore::kCaptureStamp); },
  };
  SaveResult result;
  std::size_t started = 0;
  try {
    for (; started < plan.before.size(); ++started) writes[started]();
    result.saved = true;
  } catch (const dosfs::DosFault& fault) {
    result.reason = fault.what();
    for (std::size_t i = 0; i <= started && i < plan.before.size(); ++i) {
      if (!RestoreSnapshot(plan.before[i])) result.restored = false;
    }
  }
  return result;
}

}  // namespace capture
