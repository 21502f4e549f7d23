// The bytes of a message in the capture file and the saved list.
#include "common/capture/CapturedMessage.h"

#include "common/datastore/DataFiles.h"

namespace capture {

void AddLine(CapturedMessage& message, std::string_view line) {
  message.bytes += line;
  message.lineEnds.push_back(message.bytes.size());
  message.bytes += "\r\n";
}

CapturedMessage MessageOf(const std::vector<std::string>& lines) {
  CapturedMessage message;
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  message.bytes.reserve(size);
  message.lineEnds.reserve(lines.size());
  for (const std::string& line : lines) AddLine(message, line);
  return message;
}

std::vector<std::string> LinesOf(const CapturedMessage& message) {
  std::vector<std::string> lines;
  lines.reserve(LineCount(message));
  for (std::size_t i = 0; i < LineCount(message); ++i) lines.emplace_back(LineAt(message, i));
  return lines;
}

std::string SavedListEntry(const CapturedMessage& message) {
  // The seventh line's end, so headerEnd + 2 below takes in its CR LF too; with fewer lines at()
  // throws std::out_of_range.
  const std::size_t headerEnd =
      message.lineEnds.at(static_cast<std::size_t>(datastore::kHeaderLines) - 1);
  std::string entry = "\r\n";
  entry.append(message.bytes, 0, headerEnd + 2);
  return entry;
}

void AppendCaptureBytes(std::string& bytes, const CapturedMessage& message) {
  bytes += message.bytes;
}

}  // namespace capture
