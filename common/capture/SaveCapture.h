// Filing messages: every file the capture changes, changed as one journaled
// operation. The plan reads the files and works out every value first; the writes
// then go capture file first, index and count files after; when any write fails, the
// journal puts every file back, so the messages are either filed whole or not at all.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/capture/CaptureFiles.h"
#include "common/capture/CapturedMessage.h"
#include "common/datastore/Journal.h"

namespace capture {

struct CapturePlan {
  bool full = false;              // the capture file or the saved list takes no more
  std::int64_t savedCount = 0;    // the saved count after this capture
  std::int64_t messageCount = 0;  // the capture file's message count after it
  std::int64_t lineCount = 0;     // of all the messages
  std::string captureBytes;
  std::string recLines;  // the 1-based offset of each message in the capture file
  std::string numLines;  // the line count of each message
  std::string savedListEntries;
  bool addStamp = false;  // "ORIGINAL.ZEK" does not list the CaptureStamp yet
};

// Reads the counts and lengths; changes nothing. The plan is full when the messages
// would take either count past the most it holds; a full plan holds nothing else.
// Every message must have at least 7 lines. Throws dosfs::DosFault.
CapturePlan PlanCapture(const CapturePaths& paths, std::span<const CapturedMessage> messages);

struct SaveResult {
  bool saved = false;
  bool restored = true;  // on failure: every file is as it was before
  std::string reason;    // on failure: the fault
};

// Writes the plan and commits the operation; on a fault rolls it back. Never throws.
SaveResult WriteCapture(const CapturePaths& paths, const CapturePlan& plan,
                        datastore::Journal& journal);

}  // namespace capture
