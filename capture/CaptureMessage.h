// The message zekrep files: the lines of "CURRENT.MSG", the BigMode choice, and the
// bytes that go into the capture file and the saved list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace capture {

// BigMode: the tail, leading blanks removed and a-z upper-cased, is exactly "BIG".
bool IsBigModeArgument(std::string_view commandTail);

struct CapturedMessage {
  std::vector<std::string> lines;  // as stored: upper-cased already in BigMode
};

// Reads "CURRENT.MSG" (a path relative to the current directory) whole.
// Throws dosfs::DosFault when it cannot be opened or read.
CapturedMessage ReadCurrentMessage(std::string_view dosPath, bool bigMode);

// The 7 header lines each preceded by CR LF, then CR LF: the saved list's 8 lines.
// The message must have at least 7 lines.
std::string SavedListEntry(const CapturedMessage& message);
// Every line followed by CR LF: what is appended to the capture file.
std::string CaptureBytes(const CapturedMessage& message);

}  // namespace capture
