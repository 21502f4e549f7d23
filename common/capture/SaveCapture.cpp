// The capture written as one journaled operation.
#include "common/capture/SaveCapture.h"

#include <algorithm>
#include <vector>

#include "common/capture/ResetCapture.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/FileStamp.h"
#include "common/datastore/NumberFiles.h"
#include "common/datastore/NumberLine.h"
#include "common/datastore/TextFiles.h"
#include "platform/dosfs/dosfs.h"

namespace capture {

namespace {

// " 12345678 " and CR LF: room for any offset in the capture file.
constexpr std::size_t kMostNumberLine = 24;

std::uint64_t FileLength(std::string_view dosPath) {
  if (!dosfs::Exists(dosPath)) return 0;
  return dosfs::File(dosPath, dosfs::OpenMode::Read).Size();
}

// The messages and their index lines, one append per file and batch. The offsets
// in ".rec" are 1-based. False when an open plan's batches passed its room: the rest
// were drawn only to be counted in plan.adding.
bool AppendBatches(const CapturePaths& paths, CapturePlan& plan, const NextBatch& next,
                   datastore::Journal& journal) {
  std::int64_t offset = plan.captureLength + 1;
  std::int64_t written = 0;
  plan.lineCount = 0;
  const std::int64_t most = plan.open ? plan.room : plan.adding;
  // Kept from batch to batch, so each large buffer is allocated once.
  std::string captureBytes;
  std::string recLines;
  std::string numLines;
  std::string savedListEntries;
  std::vector<CapturedMessage> batch = next();
  for (; !batch.empty(); batch = next()) {
    written += static_cast<std::int64_t>(batch.size());
    if (written > most) break;
    // Each file's bytes are sized first: a batch grown by doubling copies itself over.
    std::size_t captureSize = 0;
    std::size_t headerSize = 0;
    for (const CapturedMessage& message : batch) {
      captureSize += message.bytes.size();
      headerSize += LineStart(
          message, std::min(LineCount(message), static_cast<std::size_t>(datastore::kHeaderLines)));
    }
    captureBytes.clear();
    recLines.clear();
    numLines.clear();
    savedListEntries.clear();
    captureBytes.reserve(captureSize);
    recLines.reserve(batch.size() * kMostNumberLine);
    numLines.reserve(batch.size() * kMostNumberLine);
    savedListEntries.reserve(headerSize + batch.size() * 2);
    for (const CapturedMessage& message : batch) {
      const auto lines = static_cast<std::int64_t>(LineCount(message));
      const std::size_t start = captureBytes.size();
      AppendCaptureBytes(captureBytes, message);
      recLines += datastore::NumberLine(offset);
      numLines += datastore::NumberLine(lines);
      savedListEntries += SavedListEntry(message);
      plan.lineCount += lines;
      offset += static_cast<std::int64_t>(captureBytes.size() - start);
    }
    journal.Append(paths.captureFile, captureBytes);
    journal.Append(paths.index.rec, recLines);
    journal.Append(paths.index.num, numLines);
    journal.Append(paths.savedList, savedListEntries);
  }
  if (!plan.open) {
    if (written != plan.adding)
      throw dosfs::DosFault(dosfs::kDeviceIoError, "the messages changed while they were filed");
    return true;
  }
  const bool fits = written <= plan.room;
  if (!fits) {
    for (batch = next(); !batch.empty(); batch = next())
      written += static_cast<std::int64_t>(batch.size());
  }
  plan.adding = written;
  plan.savedCount += written;
  plan.messageCount += written;
  return fits;
}

}  // namespace

CapturePlan PlanCapture(const CapturePaths& paths, std::int64_t adding) {
  CapturePlan plan;
  // A saved count that is missing, empty, or left at "Begin" by an interrupted run
  // starts from 0, as does a missing message count.
  const std::int64_t saved = datastore::ReadCount(paths.savedCount);
  const std::int64_t filed = datastore::ReadCount(paths.index.mes);
  // The viewer, zekcheck and zekvsave read both counts as 16-bit integers: one more
  // message would make the capture file one that can no longer be filed.
  // Compared by the room left, as a damaged count can stand near the 64-bit limit.
  const std::int64_t room = datastore::kMostMessages - adding;
  plan.full = saved > room || filed > room;
  if (plan.full) return plan;
  plan.adding = adding;
  plan.savedCount = saved + adding;
  plan.messageCount = filed + adding;
  plan.addStamp = !datastore::FileHasLine(paths.originalZek, datastore::kCaptureStamp);
  plan.captureLength = static_cast<std::int64_t>(FileLength(paths.captureFile));
  return plan;
}

CapturePlan PlanOpenCapture(const CapturePaths& paths) {
  CapturePlan plan = PlanCapture(paths, 0);
  plan.open = true;
  plan.room = datastore::kMostMessages - std::max(plan.savedCount, plan.messageCount);
  return plan;
}

SaveResult WriteCapture(const CapturePaths& paths, CapturePlan& plan, const NextBatch& next,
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
    if (!AppendBatches(paths, plan, next, journal)) {
      result.full = true;
      result.restored = journal.Rollback();
      return result;
    }
    journal.Rewrite(paths.index.mes, datastore::NumberLine(plan.messageCount));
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
