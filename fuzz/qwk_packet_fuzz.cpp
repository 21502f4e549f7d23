// Fuzzes the reading of a QWK packet's CONTROL.DAT and MESSAGES.DAT: whatever they
// hold, a refusal is a PacketError and nothing else, and every message laid out has
// the 7 header lines with "Conf: (" at column 38, where the parse looks for it, and
// no line with a CR or LF of its own or a 0xE3 left in its text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/datastore/DataFiles.h"
#include "fuzz/FuzzCheck.h"
#include "qwk/ControlDat.h"
#include "qwk/MessageLayout.h"
#include "qwk/MessagesDat.h"
#include "qwk/PacketError.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const qwk::ControlInfo control = qwk::ParseControlDat(bytes);
  Check(control.namesKnown || control.conferenceNames.empty());
  std::vector<qwk::PacketMessage> messages;
  try {
    messages = qwk::ReadMessages(bytes);
  } catch (const qwk::PacketError& error) {
    Check(!error.text.empty());
    return 0;
  }
  Check(size >= qwk::kBlockSize && size % qwk::kBlockSize == 0);
  for (const qwk::PacketMessage& message : messages) {
    const std::vector<std::string> lines = qwk::LayOutMessage(message, control).lines;
    Check(lines.size() >= static_cast<std::size_t>(datastore::kHeaderLines));
    Check(lines[0] == datastore::kSeparatorLine);
    Check(lines[5].compare(37, 7, "Conf: (") == 0);
    for (const std::string& line : lines) Check(line.find_first_of("\r\n") == std::string::npos);
    for (std::size_t i = datastore::kHeaderLines; i < lines.size(); ++i)
      Check(lines[i].find('\xE3') == std::string::npos);
  }
  return 0;
}
