// A message as the capture files keep it: its lines, and the bytes that go into the
// capture file and the saved list.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace capture {

// The lines are kept as the capture file holds them, each followed by CR LF in one
// buffer, so that a packet of many messages is laid out without an allocation a line.
struct CapturedMessage {
  std::string bytes;                  // every line followed by CR LF
  std::vector<std::size_t> lineEnds;  // where each line's CR LF stands in bytes
};

// Appends line (which holds no CR LF of its own) and its CR LF.
void AddLine(CapturedMessage& message, std::string_view line);
// The message of these lines, as stored: upper-cased already in zekrep's BigMode.
CapturedMessage MessageOf(const std::vector<std::string>& lines);

inline std::size_t LineCount(const CapturedMessage& message) {
  return message.lineEnds.size();
}
// Where line i begins in bytes.
inline std::size_t LineStart(const CapturedMessage& message, std::size_t i) {
  return i == 0 ? 0 : message.lineEnds[i - 1] + 2;
}
inline std::string_view LineAt(const CapturedMessage& message, std::size_t i) {
  const std::size_t start = LineStart(message, i);
  return std::string_view(message.bytes).substr(start, message.lineEnds[i] - start);
}
// Every line, copied out.
std::vector<std::string> LinesOf(const CapturedMessage& message);

// The 7 header lines each preceded by CR LF, then CR LF: the saved list's 8 lines.
// The message must have at least 7 lines.
std::string SavedListEntry(const CapturedMessage& message);
// Every line followed by CR LF, appended to bytes: what goes into the capture file.
void AppendCaptureBytes(std::string& bytes, const CapturedMessage& message);

}  // namespace capture
