// The demo's messages put into the two forms the suite reads: the mail reader's
// message file (each message as CURRENT.MSG holds it) and a QWK packet's members.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/demomail/DemoMail.h"

namespace demomail {

// UTF-8 text in code page 437 bytes; a character the code page lacks is an error
// (std::invalid_argument), so the demo never carries a stray '?'.
std::string ToCp437(const std::string& utf8);

// The message number the BBS gave it, and when it was written ("MM-DD-YY", "HH:MM").
int MessageNumber(const Mail& mail, std::size_t index);
std::string MessageDate(std::size_t index);
std::string MessageTime(std::size_t index);

// The body with the quote of the message it answers before it.
std::vector<std::string> FullBody(const Mail& mail, std::size_t index);

// The message's lines as the mail reader writes CURRENT.MSG: the 7-line header
// block, then the body; code page 437, without line ends.
std::vector<std::string> MessageLines(const Mail& mail, std::size_t index);

// The messages read one by one, each after the other with CR LF line ends: the file
// scripts/demo-capture.sh cuts at its separator lines.
std::string ReaderMessageFile(const Mail& mail);

struct PacketMember {
  std::string name;
  std::string bytes;
};
// CONTROL.DAT and MESSAGES.DAT of the packet of BBS number bbs.
std::vector<PacketMember> PacketMembers(const Mail& mail, int bbs);

}  // namespace demomail
