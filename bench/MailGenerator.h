// Made-up capture files for the benchmarks, so they need no sample mail: messages in
// the mail reader's layout (the separator, the BBS line, date, sender, recipient, the
// subject with the conference in parentheses, the rule, a body of wrapped words), from
// four BBSes with six conferences each, as a user's capture of a season holds, about
// 1.5 KB each, so that the largest file an index can count (32767 messages) is about
// 48 MB. The same index always gives the same message.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/datastore/DataFiles.h"

namespace bench_mail {

inline constexpr std::array<std::string_view, 4> kBbses = {
    " BBS: Northern Lights Exchange", " BBS: The Harbour Line", " BBS: Cedar Hollow Node",
    " BBS: Prairie Wire"};
inline constexpr std::array<std::string_view, 6> kConferences = {
    "PASCAL", "MODEMS", "C_LANGUAGE", "HAM_RADIO", "OS2", "SYSOPS"};
inline constexpr std::array<std::string_view, 40> kWords = {
    "the",    "modem",   "line",    "board",  "file",   "call",    "port",    "speed",
    "packet", "reader",  "message", "reply",  "node",   "baud",    "echo",    "mail",
    "system", "setting", "driver",  "screen", "buffer", "routine", "compile", "unit",
    "record", "array",   "string",  "loop",   "switch", "network", "archive", "upload",
    "a",      "of",      "and",     "to",     "in",     "is",      "it",      "for"};

inline std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// Message n (from 0) with its CR LF line ends.
inline std::string Message(int n) {
  // A small xorshift: a fresh generator a message costs nothing to seed.
  std::uint64_t random = static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15u + 1;
  const auto pick = [&random](std::size_t count) {
    random ^= random << 13;
    random ^= random >> 7;
    random ^= random << 17;
    return static_cast<std::size_t>(random % count);
  };
  const std::string_view bbs = kBbses[pick(kBbses.size())];
  const std::size_t conference = pick(kConferences.size());
  const std::string number = std::to_string(100 + conference);
  std::string text;
  const auto line = [&text](std::string_view part) {
    text += part;
    text += "\r\n";
  };
  line(datastore::kSeparatorLine);
  line(bbs);
  line(Padded("Date: 0" + std::to_string(1 + n % 9) + "-1" + std::to_string(n % 10) + "-93 (1" +
                  std::to_string(n % 10) + ":4" + std::to_string(n % 7) + ")",
              35) +
       "Number: " + std::to_string(1000 + n));
  line(Padded("From: READER " + std::to_string(n % 97), 35) + "Refer#: NONE");
  line(Padded("  To: ALL", 35) + "Recvd: NO");
  line(Padded("Subj: About the " + std::string(kWords[pick(kWords.size())]), 35) + "Conf: (" +
       number + ") " + std::string(kConferences[conference]));
  line(std::string(datastore::kSeparatorLength, '-'));
  const std::size_t bodyLines = 12 + pick(12);
  for (std::size_t l = 0; l < bodyLines; ++l) {
    std::string body;
    while (body.size() < 50 + pick(20)) {
      if (!body.empty()) body += ' ';
      body += kWords[pick(kWords.size())];
    }
    line(body);
  }
  return text;
}

}  // namespace bench_mail
