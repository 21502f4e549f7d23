// QWK packets made by the tests: ZIP archives of given members, and the 128-byte
// blocks of MESSAGES.DAT built field by field.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qwk_test {

struct Member {
  std::string name;
  std::string bytes;
};
// Writes a ZIP archive holding the members at path.
void WriteZip(const std::filesystem::path& path, const std::vector<Member>& members);

// The fields of one message header; the defaults make an active message.
struct Header {
  char status = ' ';
  std::string number = "1";
  std::string date = "12-24-93";
  std::string time = "10:00";
  std::string to = "ALL";
  std::string from = "ANN READER";
  std::string subject = "Hello";
  std::string replyTo = "";
  std::string blocks = "";  // empty: counted from the text
  unsigned char flag = 0xE1;
  int conference = 0;
};
// The header block and the text blocks: text (lines ended by 0xE3) padded with
// blanks to whole blocks.
std::string MessageBlocks(const Header& header, const std::string& text);
// MESSAGES.DAT: the packet's own block, then the messages.
std::string MessagesDat(const std::vector<std::string>& messages);
// CONTROL.DAT naming the BBS and the conferences (number, name) in the usual lines.
std::string ControlDat(const std::string& bbs,
                       const std::vector<std::pair<std::string, std::string>>& conferences);

}  // namespace qwk_test
