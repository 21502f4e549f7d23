// QWK packets made by the tests: ZIP archives of given members, and the 128-byte
// blocks of MESSAGES.DAT built field by field.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qwk_test {

struct Member {
  std::string name;
  std::string bytes;
  bool stored = false;  // kept as it is, not deflated, so its bytes stand in the archive
};
// Writes a ZIP archive holding the members at path.
void WriteZip(const std::filesystem::path& path, const std::vector<Member>& members);
// Changes one byte of the stored member that holds bytes in the archive at path, so
// its CRC no longer matches.
void DamageStoredBytes(const std::filesystem::path& path, const std::string& bytes);
// Makes the archive's local and central headers of the member name claim size bytes.
void ClaimSize(const std::filesystem::path& path, const std::string& name, std::uint32_t size);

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
