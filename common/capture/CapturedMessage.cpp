// The bytes of a message in the capture file and the saved list.
#include "common/capture/CapturedMessage.h"

#include "common/datastore/DataFiles.h"

namespace capture {

std::string SavedListEntry(const CapturedMessage& message) {
  std::string entry;
  for (int i = 0; i < datastore::kHeaderLines; ++i) {
    entry += "\r\n";
    entry += message.lines.at(static_cast<std::size_t>(i));
  }
  entry += "\r\n";
  return entry;
}

void AppendCaptureBytes(std::string& bytes, const CapturedMessage& message) {
  for (const std::string& line : message.lines) {
    bytes += line;
    bytes += "\r\n";
  }
}

}  // namespace capture
