// The header lines put together column by column: "Conf:" must stand at column 38
// and its "(" at column 44, where the parse looks for them.
#include "qwk/MessageLayout.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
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

// A CR or LF inside a line would split it where the index files count one line:
// each becomes a blank in the lines from line first on. Nearly every message holds
// neither, and memchr finds that fastest.
void MakeOneLineEach(capture::CapturedMessage& message, std::size_t first) {
  for (std::size_t i = first; i < capture::LineCount(message); ++i) {
    const std::size_t start = capture::LineStart(message, i);
    const std::size_t end = message.lineEnds[i];
    if (!HasLineBreak(std::string_view(message.bytes).substr(start, end - start))) continue;
    for (std::size_t at = start; at < end; ++at) {
      char& ch = message.bytes[at];
      ch = ch == '\r' || ch == '\n' ? ' ' : ch;
    }
  }
}

// A header line added in place: the parts before the column padded to it, then the
// rest.
void AddHeaderLine(capture::CapturedMessage& laid, std::initializer_list<std::string_view> left,
                   std::size_t column, std::initializer_list<std::string_view> right) {
  const std::size_t start = laid.bytes.size();
  for (const std::string_view part : left) laid.bytes += part;
  if (laid.bytes.size() - start < column) laid.bytes.resize(start + column, ' ');
  for (const std::string_view part : right) laid.bytes += part;
  capture::AddLine(laid, {});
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
bool IsUtf8Text(const std::vector<std::string_view>& lines) {
  bool multiByte = false;
  for (const std::string_view line : lines) {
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
  std::vector<std::string_view> text = TextLines(message.text);
  std::vector<std::string> made;  // the lines of a poll or turned from UTF-8, text's views
  if (poll != nullptr) {
    if (!poll->question.empty()) message.subject = poll->question;
    made = PollLines(*poll, message.subject);
    if (!text.empty()) made.emplace_back();
    made.insert(made.end(), text.begin(), text.end());
    text.assign(made.begin(), made.end());
  }
  if (form.utf8 || IsUtf8Text(text) ||
      (!IsAscii(message.subject) && term::IsUtf8WithMultiByte(message.subject))) {
    std::vector<std::string> turned;
    turned.reserve(text.size());
    for (const std::string_view line : text) turned.push_back(term::Utf8ToCp437(line));
    made = std::move(turned);
    text.assign(made.begin(), made.end());
    oneLineEach = true;
    for (std::string* field : {&message.to, &message.from, &message.subject})
      *field = term::Utf8ToCp437(*field);
  }
  std::string recvd = IsRead(message.status) ? "YES" : "NO";
  if (IsPrivate(message.status)) recvd += " (PVT)";
  capture::CapturedMessage laid;
  const std::string conference = std::to_string(message.conference);
  const auto name = control.conferenceNames.find(message.conference);
  const bool named = name != control.conferenceNames.end() && !name->second.empty();
  std::size_t textSize = 0;
  for (const std::string_view line : text) textSize += line.size() + 2;
  laid.bytes.reserve(datastore::kHeaderLines * 80 + textSize);
  laid.lineEnds.reserve(datastore::kHeaderLines + text.size());
  capture::AddLine(laid, datastore::kSeparatorLine);
  AddHeaderLine(laid, {" BBS: ", control.bbsName}, 0, {});
  AddHeaderLine(laid, {"Date: ", message.date, " (", message.time, ")"}, 35,
                {"Number: ", message.number});
  AddHeaderLine(laid, {"From: ", message.from}, 35, {"Refer#: ", ReferText(message.replyTo)});
  AddHeaderLine(laid, {"  To: ", message.to}, 36, {"Recvd: ", recvd});
  AddHeaderLine(
      laid, {"Subj: ", std::string_view(message.subject).substr(0, kMostSubject)}, 37,
      {"Conf: (", conference, ")", named ? " " : "", named ? std::string_view(name->second) : ""});
  laid.bytes.append(datastore::kSeparatorLength, '-');
  capture::AddLine(laid, {});
  MakeOneLineEach(laid, 0);
  const std::size_t firstText = capture::LineCount(laid);
  ShapeText(text, form.flowed, laid);
  if (oneLineEach) MakeOneLineEach(laid, firstText);
  return laid;
}

}  // namespace qwk
