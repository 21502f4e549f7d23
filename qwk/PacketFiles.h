// The two members of a QWK packet that hold its messages, read from the ZIP archive.
#pragma once

#include <string>

namespace qwk {

struct PacketFiles {
  std::string control;   // CONTROL.DAT
  std::string messages;  // MESSAGES.DAT
};

// Opens the archive at hostPath read-only and reads both members (names matched
// without regard to case). Throws PacketError.
PacketFiles ReadPacketFiles(const std::string& hostPath);

}  // namespace qwk
