// Filing one message: every file the capture changes, changed as one journaled
// operation. The plan reads the files and works out every value first; the writes
// then go capture file first, index and count files after; when any write fails, the
// journal puts every file back, so a message is either filed whole or not at all.
#pragma once

#include <cstdint>
#include <string>

#include "capture/CaptureFiles.h"
#include "capture/CaptureMessage.h"
#include "common/datastore/Journal.h"

namespace capture {

struct CapturePlan {
  bool full = false;              // the capture file or the saved list takes no more
  std::int64_t savedCount = 0;    // the saved count after this capture
  std::int64_t messageCount = 0;  // the capture file's message count after it
  std::int64_t startOffset = 0;   // 1-based offset of the message in the capture file
  std::int64_t lineCount = 0;
  std::string captureBytes;
  std::string savedListEntry;
  bool addStamp = false;  // "ORIGINAL.ZEK" does not list the CaptureStamp yet
};

// Reads the counts and lengths; changes nothing. A full plan holds nothing else.
// Throws dosfs::DosFault.
CapturePlan PlanCapture(const CapturePaths& paths, const CapturedMessage& message);

struct SaveResult {
  bool saved = false;
  bool restored = true;  // on failure: every file is as it was before
  std::string reason;    // on failure: the fault
};

// Writes the plan and commits the operation; on a fault rolls it back. Never throws.
SaveResult WriteCapture(const CapturePaths& paths, const CapturePlan& plan,
                        datastore::Journal& journal);

}  // namespace capture
