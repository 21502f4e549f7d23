// Splitting MESSAGES.DAT into messages, checking each header before it is trusted.
#include "qwk/MessagesDat.h"

#include "qwk/Fields.h"
#include "qwk/PacketError.h"

namespace qwk {

namespace {

// Walks the file block by block: ReadMessages takes a message's block count from its header, has
// ReadHeader check and copy the fields, cuts the text from the blocks that follow and steps on by
// the count. Each header is found through the count before it, so the first bad one ends the whole
// read with a PacketError and no messages are returned.
constexpr unsigned char kActive = 0xE1;
constexpr unsigned char kKilled = 0xE2;
constexpr char kLineEnd = '\xE3';

// Both offsets count from 0 and are included, so 1 to 7 is seven bytes.
std::string_view Field(std::string_view header, std::size_t from, std::size_t to) {
  return header.substr(from, to - from + 1);
}

// "NN?NN?NN"-shaped: digits with the separator between each pair.
bool IsDigitGroups(std::string_view text, std::size_t groups, char separator) {
  // Three groups need 8 characters and two need 5, the last group having no separator after it.
  if (text.size() != groups * 3 - 1) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool ok = i % 3 == 2 ? text[i] == separator : text[i] >= '0' && text[i] <= '9';
    if (!ok) return false;
  }
  return true;
}

std::vector<std::string> TextLines(std::string_view text) {
  // When the text is all padding, find_last_not_of gives npos and adding 1 wraps to 0, leaving an
  // empty text.
  text = text.substr(0, text.find_last_not_of(std::string_view{" \0", 2}) + 1);
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find(kLineEnd);
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The block index counts from 0 inside the code, so 1 is added for the reader; the first message's
// header is block 2.
[[noreturn]] void Garbage(std::size_t ordinal, std::size_t block, std::string_view what) {
  throw PacketError{"the header of message " + std::to_string(ordinal) + " (block " +
                    std::to_string(block + 1) + ") " + std::string(what)};
}

PacketMessage ReadHeader(std::string_view header, std::size_t ordinal, std::size_t block) {
  PacketMessage message;
  message.status = header[0];
  // Compared as unsigned because a plain char may be signed, and 0xE1 would then be negative and
  // match neither flag.
  const auto flag = static_cast<unsigned char>(header[122]);
  if (flag != kActive && flag != kKilled) Garbage(ordinal, block, "has no active or killed flag");
  message.killed = flag == kKilled;
  if (!FieldNumber(Field(header, 1, 7))) Garbage(ordinal, block, "has no message number");
  // The number is checked as a number but kept as text, so leading zeros stay.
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
  // The low byte comes first: 0x2C then 0x01 gives 44 + 256 = 300.
  message.conference =
      static_cast<unsigned char>(header[123]) | static_cast<unsigned char>(header[124]) << 8;
  return message;
}

}  // namespace

std::vector<PacketMessage> ReadMessages(std::string_view messagesDat) {
  // An empty file is refused, while a single block passes and yields no messages.
  if (messagesDat.size() < kBlockSize || messagesDat.size() % kBlockSize != 0)
    throw PacketError{"its MESSAGES.DAT is not made of whole 128-byte blocks"};
  const std::size_t blocks = messagesDat.size() / kBlockSize;
  std::vector<PacketMessage> messages;
  std::size_t block = 1;  // the packet's own header block comes first
  while (block < blocks) {
    const std::size_t ordinal = messages.size() + 1;
    const std::string_view header = messagesDat.substr(block * kBlockSize, kBlockSize);
    const std::optional<int> count = FieldNumber(Field(header, 116, 121));
    if (!count) Garbage(ordinal, block, "has no block count");
    // A count of 0 would leave block where it is, and the text length below would wrap around.
    if (*count == 0) Garbage(ordinal, block, "counts 0 blocks");
    // The count includes the header block. With 5 blocks and a header at index 3, at most 2 are
    // left; the loop condition keeps the subtraction above 0.
    if (static_cast<std::size_t>(*count) > blocks - block)
      Garbage(ordinal, block, "counts blocks past the end of MESSAGES.DAT");
    PacketMessage message = ReadHeader(header, ordinal, block);
    // A count of 1 means no text. If that header is also the last block, the start equals the
    // file's size, which substr accepts with an empty result.
    message.textLines = TextLines(messagesDat.substr(
        (block + 1) * kBlockSize, (static_cast<std::size_t>(*count) - 1) * kBlockSize));
    messages.push_back(std::move(message));
    block += static_cast<std::size_t>(*count);
  }
  return messages;
}

}  // namespace qwk
