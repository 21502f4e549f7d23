// HEADERS.DAT and VOTING.DAT: text files of sections, each "[hex offset of a header
// block in MESSAGES.DAT]" followed by "Key = value" lines, that say more of the
// messages than their headers can. Both are optional and read with a bound: a section
// that is damaged, cut, or at an offset where no message starts describes nothing,
// and its messages are read as without it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qwk/PacketFiles.h"

namespace qwk {

// Calls each for every "Key = value" line of a section, with the section's name, the
// key and the value trimmed. Lines longer than 8 KB are passed over, so memory does
// not follow the file. Passes on what source throws.
void ReadSections(const ByteSource& source,
                  const std::function<void(std::string_view section, std::string_view key,
                                           std::string_view value)>& each);

// The offset a section names: hexadecimal digits, after the last ':' when it holds one.
std::optional<std::uint64_t> SectionOffset(std::string_view section);

// How a message's text is shaped, from its section in HEADERS.DAT.
struct TextForm {
  bool flowed = false;  // "Format = flowed": soft line breaks
  bool utf8 = false;    // "Utf8 = true"
};

// The text forms by header offset; messages without a section have the plain form.
class TextForms {
 public:
  void Read(const ByteSource& headersDat);
  TextForm Of(std::uint64_t offset) const;

 private:
  std::map<std::uint64_t, TextForm> forms_;
};

// A poll of VOTING.DAT: its question, and its answers by the numbers the BBS gave them.
struct Poll {
  std::string question;
  std::map<int, std::string> answers;
};

// The polls by header offset. A section is a poll when it holds at least one answer
// ("AnswerN", "OptionN" or "ChoiceN" = text, N its number); "Question" (or "Subject")
// gives its question.
class Polls {
 public:
  void Read(const ByteSource& votingDat);
  const Poll* Of(std::uint64_t offset) const;

 private:
  std::map<std::uint64_t, Poll> polls_;
};

}  // namespace qwk
