// The header lines put together column by column: "Conf:" must stand at column 38
// and its "(" at column 44, where the parse looks for them.
#include "qwk/MessageLayout.h"

#include <string>

#include "common/datastore/DataFiles.h"

namespace qwk {

namespace {

// A CR or LF inside a line would split it where the index files count one line.
std::string OneLine(std::string text) {
  for (char& ch : text)
    if (ch == '\r' || ch == '\n') ch = ' ';
  return text;
}

std::string PaddedTo(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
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

std::string ConferenceText(int number, const ControlInfo& control) {
  std::string text = "Conf: (" + std::to_string(number) + ")";
  const auto name = control.conferenceNames.find(number);
  if (name != control.conferenceNames.end() && !name->second.empty()) text += " " + name->second;
  return text;
}

}  // namespace

capture::CapturedMessage LayOutMessage(const PacketMessage& message, const ControlInfo& control) {
  std::string recvd = IsRead(message.status) ? "YES" : "NO";
  if (IsPrivate(message.status)) recvd += " (PVT)";
  capture::CapturedMessage laid;
  laid.lines = {
      std::string(datastore::kSeparatorLine),
      " BBS: " + control.bbsName,
      PaddedTo("Date: " + message.date + " (" + message.time + ")", 35) +
          "Number: " + message.number,
      PaddedTo("From: " + message.from, 35) + "Refer#: " + ReferText(message.replyTo),
      PaddedTo("  To: " + message.to, 36) + "Recvd: " + recvd,
      PaddedTo("Subj: " + message.subject, 37) + ConferenceText(message.conference, control),
      std::string(datastore::kSeparatorLength, '-'),
  };
  laid.lines.insert(laid.lines.end(), message.textLines.begin(), message.textLines.end());
  for (std::string& line : laid.lines) line = OneLine(std::move(line));
  return laid;
}

}  // namespace qwk
