// Filing one message: every file the capture changes, changed as one unit. The plan
// reads the files and works out every value first; the writes then go capture file
// first, index and count files after; when any write fails, every file is put back
// as the plan found it, so a message is either filed whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "capture/CaptureFiles.h"
#include "capture/CaptureMessage.h"
#include "capture/FileSnapshot.h"

namespace capture {

struct CapturePlan {
  std::int64_t savedCount = 0;    // the saved count after this capture
  std::int64_t messageCount = 0;  // the capture file's message count after it
  std::int64_t startOffset = 0;   // 1-based offset of the message in the capture file
  std::int64_t lineCount = 0;
  std::string captureBytes;
  std::string savedListEntry;
  bool addStamp = false;  // "ORIGINAL.ZEK" does not list the CaptureStamp yet
  std::vector<FileSnapshot> before;
};

// Reads the counts and lengths; changes nothing. Throws dosfs::DosFault.
CapturePlan PlanCapture(const CapturePaths& paths, const CapturedMessage& message);

struct SaveResult {
  bool saved = false;
  bool restored = true;  // on failure: every file is as it was before
  std::string reason;    // on failure: the fault
};

// Writes the plan; on a fault restores the snapshots. Never throws.
SaveResult WriteCapture(const CapturePaths& paths, const CapturePlan& plan);

}  // namespace capture
