// Splitting MESSAGES.DAT into messages, checking each header before it is trusted.
#include "qwk/MessagesDat.h"

#include <algorithm>
#include <array>
#include <utility>

#include "qwk/Fields.h"
#include "qwk/PacketError.h"

namespace qwk {

namespace {

// Cuts a stream of 128-byte blocks into messages, each a header block followed by its text blocks.
// MessageReader::Next takes bytes from the source strictly forward: it checks the block count
// first, has ReadHeader check and trim the other fields, and only then reads the text. block_
// counts the blocks consumed and gives both a message's offset and the block named in errors, so
// it moves on only once a whole message is read. ReadMessages runs the same reader over bytes in
// memory.
constexpr unsigned char kActive = 0xE1;
constexpr unsigned char kKilled = 0xE2;
constexpr char kLineEnd = '\xE3';
constexpr std::string_view kPadding{" \0", 2};

// Both ends are inclusive and count from 0: 8 to 15 is the eight bytes of the date.
std::string_view Field(std::string_view header, std::size_t from, std::size_t to) {
  return header.substr(from, to - from + 1);
}

// "NN?NN?NN"-shaped: digits with the separator between each pair.
bool IsDigitGroups(std::string_view text, std::size_t groups, char separator) {
  // Three groups make 3 * 3 - 1 = 8 characters, two make 5. Only the shape is checked, so
  // "99-99-99" passes.
  if (text.size() != groups * 3 - 1) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool ok = i % 3 == 2 ? text[i] == separator : text[i] >= '0' && text[i] <= '9';
    if (!ok) return false;
  }
  return true;
}

[[noreturn]] void Garbage(std::size_t ordinal, std::size_t block, std::string_view what) {
  // block counts from 0 and the message from 1: the first message's header, block 1, is reported
  // as block 2.
  throw PacketError{"the header of message " + std::to_string(ordinal) + " (block " +
                    std::to_string(block + 1) + ") " + std::string(what)};
}

PacketMessage ReadHeader(std::string_view header, std::size_t ordinal, std::size_t block) {
  PacketMessage message;
  message.status = header[0];
  const auto flag = static_cast<unsigned char>(header[122]);
  if (flag != kActive && flag != kKilled) Garbage(ordinal, block, "has no active or killed flag");
  message.killed = flag == kKilled;
  if (!FieldNumber(Field(header, 1, 7))) Garbage(ordinal, block, "has no message number");
  // Kept as text, so leading zeros survive.
  message.number = std::string(Trimmed(Field(header, 1, 7)));
  const std::string_view date = Field(header, 8, 15);
  const std::string_view time = Field(header, 16, 20);
  if (!IsDigitGroups(date, 3, '-') || !IsDigitGroups(time, 2, ':'))
    Garbage(ordinal, block, "has no date and time");
  message.date = std::string(date);
  message.time = std::string(time);
  message.to = std::string(Trimmed(Field(header, 21, 45)));
  message.from = std::string(Trimmed(Field(header, 46, 70)));
  message.subject = std::string(Trimmed(Field(header, 71, 95)));
  message.replyTo = std::string(Trimmed(Field(header, 108, 115)));
  // Low byte first: bytes 1 and 2 give 1 + 2 * 256 = 513. The casts keep a byte above 127 from
  // turning negative.
  message.conference =
      static_cast<unsigned char>(header[123]) | static_cast<unsigned char>(header[124]) << 8;
  return message;
}

}  // namespace

std::vector<std::string_view> TextLines(std::string_view text) {
  text = text.substr(0, text.find_last_not_of(kPadding) + 1);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find(kLineEnd);
    lines.emplace_back(text.substr(0, end));
    // The last line needs no 0xE3 after it. Empty lines between others stay; those at the end are
    // dropped below.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

MessageReader::MessageReader(ByteSource source) : source_(std::move(source)) {}

// Reads n bytes into buffer_; fewer only at the end of MESSAGES.DAT.
std::size_t MessageReader::Fill(std::size_t n) {
  buffer_.resize(n);
  const std::size_t got = source_(buffer_.data(), n);
  buffer_.resize(got);
  return got;
}

std::optional<PacketMessage> MessageReader::Next() {
  constexpr std::string_view kNotWholeBlocks =
      "its MESSAGES.DAT is not made of whole 128-byte blocks";
  if (block_ == 0) {  // the packet's own header block comes first
    if (Fill(kBlockSize) < kBlockSize) throw PacketError{std::string(kNotWholeBlocks)};
    block_ = 1;
  }
  std::array<char, kBlockSize> headerBlock;
  const std::size_t got = source_(headerBlock.data(), kBlockSize);
  // No bytes at a block boundary is the normal end; a partial block is an error.
  if (got == 0) return std::nullopt;
  if (got < kBlockSize) throw PacketError{std::string(kNotWholeBlocks)};
  const std::size_t ordinal = ++ordinal_;
  const std::size_t block = block_;
  const std::string_view header(headerBlock.data(), kBlockSize);
  const std::optional<int> count = FieldNumber(Field(header, 116, 121));
  if (!count) Garbage(ordinal, block, "has no block count");
  if (*count == 0) Garbage(ordinal, block, "counts 0 blocks");
  // The count includes the header block, so 3 means 256 bytes of text. With 0 refused above, this
  // cannot wrap.
  const auto textBlocks = static_cast<std::size_t>(*count) - 1;
  if (textBlocks > kMostTextBlocks)
    Garbage(ordinal, block, "counts more blocks than a captured message can hold");
  PacketMessage message = ReadHeader(header, ordinal, block);
  message.offset = static_cast<std::uint64_t>(block) * kBlockSize;
  const std::size_t textBytes = textBlocks * kBlockSize;
  const std::size_t text = Fill(textBytes);
  if (text < textBytes) {
    // A shortfall of whole blocks means the count is too high; any other length means the file
    // itself ends inside a block.
    if (text % kBlockSize != 0) throw PacketError{std::string(kNotWholeBlocks)};
    Garbage(ordinal, block, "counts blocks past the end of MESSAGES.DAT");
  }
  buffer_.resize(buffer_.find_last_not_of(kPadding) + 1);  // npos + 1 is 0
  message.text = std::move(buffer_);
  block_ += static_cast<std::size_t>(*count);
  return message;
}

ByteSource MemorySource(std::string_view bytes) {
  // The lambda's own view shrinks with each call and gives 0 when used up, which Next takes as the
  // end. The bytes must outlive the source.
  return [bytes](char* into, std::size_t n) mutable {
    const std::size_t got = std::min(n, bytes.size());
    bytes.copy(into, got);
    bytes.remove_prefix(got);
    return got;
  };
}

std::vector<PacketMessage> ReadMessages(std::string_view messagesDat) {
  MessageReader reader(MemorySource(messagesDat));
  std::vector<PacketMessage> messages;
  while (std::optional<PacketMessage> message = reader.Next())
    messages.push_back(std::move(*message));
  return messages;
}

}  // namespace qwk
