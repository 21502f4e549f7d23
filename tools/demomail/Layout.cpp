// The header block is laid out column by column as the mail reader writes it:
// "Conf:" from column 38 and its "(" at column 44, where the parse looks for them.
#include "tools/demomail/Layout.h"

#include <stdexcept>

#include "common/datastore/DataFiles.h"
#include "platform/terminal/Cp437.h"

namespace demomail {

namespace {

constexpr std::size_t kBlock = 128;
constexpr char kQwkLineEnd = '\xE3';

std::string PaddedTo(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// value is 0 to 99.
std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

const Conference& ConferenceOf(const Mail& mail, const Message& message) {
  for (const Conference& conference :
       mail.bbses.at(static_cast<std::size_t>(message.bbs)).conferences)
    if (conference.number == message.conference) return conference;
  throw std::invalid_argument("message of an unknown conference " +
                              std::to_string(message.conference));
}

// Decodes one UTF-8 sequence at text[at], moving at past it.
char32_t NextCodePoint(const std::string& text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size())
    throw std::invalid_argument("broken UTF-8 in \"" + text + "\"");
  char32_t ch = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at++]);
    // A byte that continues no sequence would make another character of the two.
    if ((next & 0xC0) != 0x80) throw std::invalid_argument("broken UTF-8 in \"" + text + "\"");
    ch = (ch << 6) | (next & 0x3F);
  }
  return ch;
}

void Put(std::string& block, std::size_t at, std::size_t width, const std::string& text) {
  block.replace(at, std::min(width, text.size()), text.substr(0, width));
}

}  // namespace

std::string ToCp437(const std::string& utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t ch = NextCodePoint(utf8, at);
    if (ch < 0x80) {
      out += static_cast<char>(ch);
      continue;
    }
    const auto code = term::UnicodeToCp437(ch);
    if (!code) throw std::invalid_argument("no code page 437 glyph in \"" + utf8 + "\"");
    out += static_cast<char>(*code);
  }
  return out;
}

int MessageNumber(const Mail& mail, std::size_t index) {
  const int bbs = mail.messages.at(index).bbs;
  int number = 100 * (bbs + 1);
  for (std::size_t i = 0; i <= index; ++i)
    if (mail.messages[i].bbs == bbs) ++number;
  return number;
}

// Three messages a day through December 2026, at hours that wander over the day.
std::string MessageDate(std::size_t index) {
  return "12-" + TwoDigits(1 + static_cast<int>(index / 3)) + "-26";
}

std::string MessageTime(std::size_t index) {
  const int i = static_cast<int>(index);
  return TwoDigits(8 + (i * 7) % 15) + ":" + TwoDigits((i * 13) % 60);
}

std::vector<std::string> FullBody(const Mail& mail, std::size_t index) {
  const Message& message = mail.messages.at(index);
  if (message.replyTo < 0) return message.body;
  const auto quoted = static_cast<std::size_t>(message.replyTo);
  const Message& earlier = mail.messages.at(quoted);
  std::vector<std::string> lines = {
      "In a message to " + earlier.to + ", " + earlier.from + " wrote:", ""};
  // The first lines of the earlier message's own text, as a reader's quote takes them.
  int taken = 0;
  for (const std::string& line : earlier.body) {
    if (taken == 4) break;
    if (line.empty()) continue;
    lines.push_back(" > " + line);
    ++taken;
  }
  lines.push_back("");
  lines.insert(lines.end(), message.body.begin(), message.body.end());
  return lines;
}

std::vector<std::string> MessageLines(const Mail& mail, std::size_t index) {
  const Message& message = mail.messages.at(index);
  // The fields in code page 437, one byte a column, before they are padded.
  const std::string from = ToCp437(message.from);
  const std::string to = ToCp437(message.to);
  const std::string subject = ToCp437(message.subject);
  // Longer fields would push "Conf:" and "Refer#:" out of their columns.
  if (subject.size() > 30 || from.size() > 28 || to.size() > 28)
    throw std::invalid_argument("a header field too long in \"" + message.subject + "\"");
  const Bbs& bbs = mail.bbses.at(static_cast<std::size_t>(message.bbs));
  std::string conference = "Conf: ";
  if (message.conference >= 0) {
    const Conference& named = ConferenceOf(mail, message);
    conference += "(" + std::to_string(named.number) + ") " + ToCp437(named.name);
  } else {
    conference = "Netmail";
  }
  const std::string refer =
      message.replyTo < 0
          ? "NONE"
          : std::to_string(MessageNumber(mail, static_cast<std::size_t>(message.replyTo)));
  std::vector<std::string> lines = {
      std::string(datastore::kSeparatorLine),
      // Six blanks close the BBS line: the conference list shows it less its last six
      // characters, so the whole name stays in sight.
      " BBS: " + ToCp437(bbs.name) + "      ",
      PaddedTo("Date: " + MessageDate(index) + " (" + MessageTime(index) + ")", 35) +
          "Number: " + std::to_string(MessageNumber(mail, index)),
      PaddedTo("From: " + from, 35) + "Refer#: " + refer,
      PaddedTo("  To: " + to, 36) + "Recvd: NO",
      PaddedTo("Subj: " + subject, 37) + conference,
      std::string(datastore::kSeparatorLength, '-'),
  };
  for (const std::string& line : FullBody(mail, index)) lines.push_back(ToCp437(line));
  return lines;
}

std::string ReaderMessageFile(const Mail& mail) {
  std::string bytes;
  for (std::size_t i = 0; i < mail.messages.size(); ++i) {
    if (mail.bbses.at(static_cast<std::size_t>(mail.messages[i].bbs)).viaPacket) continue;
    for (const std::string& line : MessageLines(mail, i)) bytes += line + "\r\n";
  }
  return bytes;
}

std::vector<PacketMember> PacketMembers(const Mail& mail, int bbsIndex) {
  const Bbs& bbs = mail.bbses.at(static_cast<std::size_t>(bbsIndex));
  std::string control = ToCp437(bbs.name) +
                        "\r\nNorthfield\r\n555-0140\r\nGUS ANDERS, Sysop\r\n00000,NCROSS\r\n"
                        "12-21-2026,22:00:00\r\nDEMO READER\r\n\r\n0\r\n0\r\n" +
                        std::to_string(bbs.conferences.size() - 1) + "\r\n";
  for (const Conference& conference : bbs.conferences)
    control += std::to_string(conference.number) + "\r\n" + ToCp437(conference.name) + "\r\n";

  std::string messages = "Produced by the zek demo mail";
  messages.resize(kBlock, ' ');
  for (std::size_t i = 0; i < mail.messages.size(); ++i) {
    const Message& message = mail.messages[i];
    if (message.bbs != bbsIndex) continue;
    // A packet's header holds 25 characters of each name and of the subject.
    if (ToCp437(message.subject).size() > 25 || ToCp437(message.from).size() > 25 ||
        ToCp437(message.to).size() > 25)
      throw std::invalid_argument("a packet's header field too long in \"" + message.subject +
                                  "\"");
    std::string text;
    for (const std::string& line : FullBody(mail, i)) text += ToCp437(line) + kQwkLineEnd;
    text.resize((text.size() + kBlock - 1) / kBlock * kBlock, ' ');
    std::string header(kBlock, ' ');
    Put(header, 1, 7, std::to_string(MessageNumber(mail, i)));
    Put(header, 8, 8, MessageDate(i));
    Put(header, 16, 5, MessageTime(i));
    Put(header, 21, 25, ToCp437(message.to));
    Put(header, 46, 25, ToCp437(message.from));
    Put(header, 71, 25, ToCp437(message.subject));
    if (message.replyTo >= 0)
      Put(header, 108, 8,
          std::to_string(MessageNumber(mail, static_cast<std::size_t>(message.replyTo))));
    Put(header, 116, 6, std::to_string(1 + text.size() / kBlock));
    header[122] = '\xE1';  // an active message
    header[123] = static_cast<char>(message.conference & 0xFF);
    header[124] = static_cast<char>((message.conference >> 8) & 0xFF);
    messages += header + text;
  }
  return {{"CONTROL.DAT", control}, {"MESSAGES.DAT", messages}};
}

}  // namespace demomail
