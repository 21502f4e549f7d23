// The bytes of a message in the capture file and the saved list.
#include "common/capture/CapturedMessage.h"

#include "common/datastore/DataFiles.h"
#include "common/datastore/TextFiles.h"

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

std::string CaptureBytes(const CapturedMessage& message) {
  return datastore::JoinLines(message.lines);
}

}  // namespace capture
