// Filing messages: every file the capture changes, changed as one journaled
// operation. The plan reads the counts and lengths first; the writes then go batch by
// batch, the capture file first and the index lines and saved list after, the counts
// last; when any write fails, the journal puts every file back, so the messages are
// either filed whole or not at all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/capture/CaptureFiles.h"
#include "common/capture/CapturedMessage.h"
#include "common/datastore/Journal.h"

namespace capture {

struct CapturePlan {
  bool full = false;               // the capture file or the saved list takes no more
  std::int64_t adding = 0;         // the messages to file
  std::int64_t savedCount = 0;     // the saved count after this capture
  std::int64_t messageCount = 0;   // the capture file's message count after it
  std::int64_t captureLength = 0;  // the capture file's length before it
  std::int64_t lineCount = 0;      // of all the messages, counted as they are written
  bool addStamp = false;           // "ORIGINAL.ZEK" does not list the CaptureStamp yet
  // The count is open: adding and the counts after it grow with the batches, up to
  // room more messages.
  bool open = false;
  std::int64_t room = 0;
};

// Reads the counts and lengths for adding messages; changes nothing. The plan is full
// when they would take either count past the most it holds. Throws dosfs::DosFault.
CapturePlan PlanCapture(const CapturePaths& paths, std::int64_t adding);
// The plan for messages counted only as their batches come (see WriteCapture). Throws
// dosfs::DosFault.
CapturePlan PlanOpenCapture(const CapturePaths& paths);

// The next messages to file, every one of at least 7 lines; an empty batch after the
// last. A source that fails throws dosfs::DosFault, which undoes the whole capture.
using NextBatch = std::function<std::vector<CapturedMessage>()>;

struct SaveResult {
  bool saved = false;
  bool full = false;     // an open count passed the room: nothing was filed
  bool restored = true;  // on failure: every file is as it was before
  std::string reason;    // on failure: the fault
};

// Appends the batches a batch at a time (so memory holds one batch, not the
// capture), then the counts, and commits the operation; on a fault, or batches that
// do not hold plan.adding messages, rolls it back. Counts plan.lineCount. An open
// plan counts plan.adding from the batches; past its room the rest are only counted
// and the operation is rolled back as full. Never throws.
SaveResult WriteCapture(const CapturePaths& paths, CapturePlan& plan, const NextBatch& next,
                        datastore::Journal& journal);

}  // namespace capture
