// A message as the capture files keep it: its lines, and the bytes that go into the
// capture file and the saved list.
#pragma once

#include <string>
#include <vector>

namespace capture {

struct CapturedMessage {
  std::vector<std::string> lines;  // as stored: upper-cased already in zekrep's BigMode
};

// The 7 header lines each preceded by CR LF, then CR LF: the saved list's 8 lines.
// The message must have at least 7 lines.
std::string SavedListEntry(const CapturedMessage& message);
// Every line followed by CR LF, appended to bytes: what goes into the capture file.
void AppendCaptureBytes(std::string& bytes, const CapturedMessage& message);

}  // namespace capture
