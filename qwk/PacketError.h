// The one fault of a packet that cannot be captured: its text names what is wrong.
#pragma once

#include <string>

namespace qwk {

struct PacketError {
  std::string text;
};

}  // namespace qwk
