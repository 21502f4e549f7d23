// MESSAGES.DAT: 128-byte blocks, the first the packet's own; each message a header
// block and its text blocks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/datastore/DataFiles.h"
#include "qwk/PacketFiles.h"

namespace qwk {

inline constexpr std::size_t kBlockSize = 128;
// The longest text a message may bring: more would not fit the viewer's lines
// (kMostMessageLines of them) whatever its shape, so a header that counts more refuses
// the packet before its text is read.
inline constexpr std::size_t kMostTextBlocks =
    std::size_t{datastore::kMostMessageLines} * 80 / kBlockSize;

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
  std::uint64_t offset = 0;  // of its header block in MESSAGES.DAT
  std::string text;          // the text blocks without the padding after the text
};

// The messages of MESSAGES.DAT in packet order, killed ones included, read from its
// bytes a message at a time. Throws PacketError for a file not of whole blocks, a
// block count of 0, past the end or past kMostTextBlocks, or a header whose fields are
// not what they must be.
class MessageReader {
 public:
  explicit MessageReader(ByteSource source);
  // The next message; none after the last.
  std::optional<PacketMessage> Next();
  // Of MESSAGES.DAT, up to the end of the last message given.
  std::uint64_t BytesRead() const { return static_cast<std::uint64_t>(block_) * kBlockSize; }

 private:
  std::size_t Fill(std::size_t n);
  ByteSource source_;
  std::string buffer_;
  std::size_t block_ = 0;  // blocks read so far
  std::size_t ordinal_ = 0;
};

// The text split at 0xE3, without its padding and trailing empty lines: views into text.
std::vector<std::string_view> TextLines(std::string_view text);

// A source over bytes held in memory.
ByteSource MemorySource(std::string_view bytes);

// Every message of messagesDat. Throws PacketError as MessageReader does.
std::vector<PacketMessage> ReadMessages(std::string_view messagesDat);

}  // namespace qwk
