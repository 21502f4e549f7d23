// MESSAGES.DAT: 128-byte blocks, the first the packet's own; each message a header
// block and its text blocks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qwk {

inline constexpr std::size_t kBlockSize = 128;

// A message's fields as they stand in its header, each trimmed of its padding.
struct PacketMessage {
  char status = ' ';
  std::string number;
  std::string date;  // "MM-DD-YY"
  std::string time;  // "HH:MM"
  std::string to;
  std::string from;
  std::string subject;
  std::string replyTo;
  int conference = 0;
  bool killed = false;
  std::vector<std::string> textLines;  // split at 0xE3, padding and trailing empty lines gone
};

// Every message in packet order, killed ones included. Throws PacketError for a
// block count of 0 or past the end, or a header whose fields are not what they must be.
std::vector<PacketMessage> ReadMessages(std::string_view messagesDat);

}  // namespace qwk
