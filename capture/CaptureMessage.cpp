// Reading "CURRENT.MSG" and shaping it for the capture file and the saved list.
#include "capture/CaptureMessage.h"

#include "common/datastore/DataFiles.h"
#include "common/datastore/TextFiles.h"
#include "platform/text/Ascii.h"

namespace capture {

bool IsBigModeArgument(std::string_view commandTail) {
  const std::size_t first = commandTail.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  return ascii::UpperCased(commandTail.substr(first)) == "BIG";
}

CapturedMessage ReadCurrentMessage(std::string_view dosPath, bool bigMode) {
  CapturedMessage message;
  message.lines = datastore::ReadLines(dosPath);
  if (bigMode) {
    for (std::string& line : message.lines) line = ascii::UpperCased(line);
  }
  return message;
}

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
