// The header lines put together column by column: "Conf:" must stand at column 38
// and its "(" at column 44, where the parse looks for them.
#include "qwk/MessageLayout.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/datastore/DataFiles.h"
#include "platform/terminal/Cp437.h"
#include "qwk/TextShape.h"

namespace qwk {

namespace {

// A poll's question can be longer than a header's subject; "Conf:" must still stand
// at column 38.
constexpr std::size_t kMostSubject = 30;

bool HasLineBreak(std::string_view text) {
  return std::memchr(text.data(), '\r', text.size()) != nullptr ||
         std::memchr(text.data(), '\n', text.size()) != nullptr;
}

// A CR or LF inside a line would split it where the index files count one line.
// Nearly every line holds neither, and memchr finds that fastest.
void MakeOneLine(std::string& text) {
  if (!HasLineBreak(text)) return;
  for (char& ch : text) ch = ch == '\r' || ch == '\n' ? ' ' : ch;
}

// A header line put together in one allocation: the parts before the column padded
// to it, then the rest.
std::string HeaderLine(std::initializer_list<std::string_view> left, std::size_t column,
                       std::initializer_list<std::string_view> right) {
  std::string line;
  line.reserve(96);
  for (const std::string_view part : left) line += part;
  if (line.size() < column) line.resize(column, ' ');
  for (const std::string_view part : right) line += part;
  return line;
}

bool IsRead(char status) {
  return std::string_view("-*`^#").find(status) != std::string_view::npos;
}

bool IsPrivate(char status) {
  return status == '*' || status == '+';
}

std::string ReferText(const std::string& replyTo) {
  if (replyTo.find_first_not_of('0') == std::string::npos) return "NONE";  // blank or 0
  return replyTo;
}

// Eight bytes at a time, as the compiler does not make the loop one of vectors.
bool IsAscii(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080U;
  std::uint64_t bits = 0;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    bits |= word;
  }
  for (; at < text.size(); ++at) bits |= static_cast<unsigned char>(text[at]);
  return (bits & kHighBits) == 0;
}

// Lines of UTF-8 with a multi-byte character among them, and no byte of code page
// 437 beside them.
bool IsUtf8Text(const std::vector<std::string>& lines) {
  bool multiByte = false;
  for (const std::string& line : lines) {
    if (IsAscii(line)) continue;
    if (!term::IsUtf8WithMultiByte(line)) return false;
    multiByte = true;
  }
  return multiByte;
}

std::vector<std::string> PollLines(const Poll& poll, const std::string& question) {
  std::vector<std::string> lines = {question, ""};
  for (const auto& [number, answer] : poll.answers)
    lines.push_back(std::to_string(number) + ". " + answer);
  return lines;
}

}  // namespace

capture::CapturedMessage LayOutMessage(PacketMessage message, const ControlInfo& control,
                                       TextForm form, const Poll* poll) {
  // Only a text that holds a CR or LF, a poll's or one turned from UTF-8 needs its
  // lines looked at one by one; shaping adds no CR or LF.
  bool oneLineEach = HasLineBreak(message.text) || poll != nullptr;
  std::vector<std::string> text = TextLines(message.text);
  if (poll != nullptr) {
    if (!poll->question.empty()) message.subject = poll->question;
    std::vector<std::string> lines = PollLines(*poll, message.subject);
    if (!text.empty()) lines.emplace_back();
    lines.insert(lines.end(), std::make_move_iterator(text.begin()),
                 std::make_move_iterator(text.end()));
    text = std::move(lines);
  }
  if (form.utf8 || IsUtf8Text(text) ||
      (!IsAscii(message.subject) && IsUtf8Text({message.subject}))) {
    for (std::string& line : text) line = term::Utf8ToCp437(line);
    oneLineEach = true;
    for (std::string* field : {&message.to, &message.from, &message.subject})
      *field = term::Utf8ToCp437(*field);
  }
  text = ShapeText(std::move(text), form.flowed);
  std::string recvd = IsRead(message.status) ? "YES" : "NO";
  if (IsPrivate(message.status)) recvd += " (PVT)";
  capture::CapturedMessage laid;
  const std::string conference = std::to_string(message.conference);
  const auto name = control.conferenceNames.find(message.conference);
  const bool named = name != control.conferenceNames.end() && !name->second.empty();
  laid.lines.reserve(datastore::kHeaderLines + text.size());
  laid.lines.emplace_back(datastore::kSeparatorLine);
  laid.lines.push_back(HeaderLine({" BBS: ", control.bbsName}, 0, {}));
  laid.lines.push_back(HeaderLine({"Date: ", message.date, " (", message.time, ")"}, 35,
                                  {"Number: ", message.number}));
  laid.lines.push_back(
      HeaderLine({"From: ", message.from}, 35, {"Refer#: ", ReferText(message.replyTo)}));
  laid.lines.push_back(HeaderLine({"  To: ", message.to}, 36, {"Recvd: ", recvd}));
  laid.lines.push_back(HeaderLine(
      {"Subj: ", std::string_view(message.subject).substr(0, kMostSubject)}, 37,
      {"Conf: (", conference, ")", named ? " " : "", named ? std::string_view(name->second) : ""}));
  laid.lines.emplace_back(datastore::kSeparatorLength, '-');
  for (std::string& line : laid.lines) MakeOneLine(line);
  for (std::string& line : text) {
    if (oneLineEach) MakeOneLine(line);
    laid.lines.push_back(std::move(line));
  }
  return laid;
}

}  // namespace qwk
