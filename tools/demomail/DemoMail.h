// The project's own demo mail: three BBSes, their conferences and the messages
// read on them, as the mail reader would show them. Two BBSes are read message by
// message (CURRENT.MSG and zekrep); the third arrives as a QWK packet.
#pragma once

#include <string>
#include <vector>

namespace demomail {

struct Conference {
  int number = 0;
  std::string name;
};

struct Bbs {
  std::string name;
  std::vector<Conference> conferences;
  bool viaPacket = false;  // fetched as a QWK packet rather than read one by one
};

// One message; texts are UTF-8 here and stored in code page 437.
struct Message {
  int bbs = 0;         // index into the BBS table
  int conference = 0;  // its number on that BBS; -1: a header that names no conference
  std::string from;
  std::string to;
  std::string subject;
  int replyTo = -1;  // index of the message it answers, whose lines it quotes
  std::vector<std::string> body;
};

struct Mail {
  std::vector<Bbs> bbses;
  std::vector<Message> messages;
};

// The whole demo, always the same.
Mail DemoMail();

}  // namespace demomail
