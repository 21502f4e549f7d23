// Reading "CURRENT.MSG" for the capture.
#include "capture/CaptureMessage.h"

#include <string>
#include <vector>

#include "common/datastore/DataFiles.h"
#include "common/datastore/TextFiles.h"
#include "platform/text/Ascii.h"

namespace capture {

bool IsBigModeArgument(std::string_view commandTail) {
  // Only leading blanks are dropped, so "  big" matches but "big " does not.
  const std::size_t first = commandTail.find_first_not_of(' ');
  // An empty or all-blank tail ends here; substr with npos would throw.
  if (first == std::string_view::npos) return false;
  return ascii::UpperCased(commandTail.substr(first)) == "BIG";
}

CapturedMessage ReadCurrentMessage(std::string_view dosPath, bool bigMode) {
  std::vector<std::string> lines = datastore::ReadLines(dosPath, datastore::kMaxMessageBytes);
  if (bigMode) {
    for (std::string& line : lines) line = ascii::UpperCased(line);
  }
  return MessageOf(lines);
}

}  // namespace capture
