// Building test packets with libzip and by the block layout.
#include "tests/qwk/Packets.h"

#include <zip.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qwk_test {

namespace {

// The header block is this long and text is padded to a multiple of it, so joined messages keep
// their headers on block boundaries.
constexpr std::size_t kBlock = 128;

// Overwrites as many bytes as it inserts, so the block keeps its length and later offsets hold.
// Text longer than width is cut; shorter text leaves the blanks behind it: "ALL" in the 25 bytes
// at 21 fills 21 to 23 only.
void Put(std::string& block, std::size_t at, std::size_t width, const std::string& text) {
  block.replace(at, std::min(width, text.size()), text.substr(0, width));
}

std::string ReadArchive(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteArchive(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

void WriteZip(const std::filesystem::path& path, const std::vector<Member>& members) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("cannot create " + path.string());
  for (const Member& member : members) {
    // The last argument 0 leaves the buffer with the caller. libzip reads it only in zip_close, so
    // members must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
    const zip_int64_t index =
        source == nullptr ? -1 : zip_file_add(archive, member.name.c_str(), source, 0);
    if (index < 0 ||
        (member.stored && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                                   ZIP_CM_STORE, 0) != 0)) {
      zip_source_free(source);
      zip_discard(archive);
      throw std::runtime_error("cannot add " + member.name);
    }
  }
  // The file is compressed and written only here, so a path that cannot be written may show up no
  // earlier than this.
  if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path.string());
}

// Works only on a member added with stored set, since deflated bytes would not be found. The first
// match in the archive is taken, so bytes should be distinctive. Flipping one bit of the middle
// byte keeps the length, and with it the offsets in the ZIP headers.
void DamageStoredBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::string archive = ReadArchive(path);
  const std::size_t at = archive.find(bytes);
  if (at == std::string::npos) throw std::runtime_error("no such stored member");
  archive[at + bytes.size() / 2] ^= 0x20;
  WriteArchive(path, archive);
}

void ClaimSize(const std::filesystem::path& path, const std::string& name, std::uint32_t size) {
  std::string archive = ReadArchive(path);
  // The name stands 30 bytes into a local header, 46 into a central one; the
  // uncompressed size 22 and 24 bytes in.
  const struct {
    const char* signature;
    std::size_t nameAt;
    std::size_t sizeAt;
  } headers[] = {{"PK\x03\x04", 30, 22}, {"PK\x01\x02", 46, 24}};
  for (const auto& header : headers) {
    for (std::size_t at = archive.find(header.signature); at != std::string::npos;
         at = archive.find(header.signature, at + 1)) {
      // The signature only marks a candidate; the name behind it decides. If no header carries the
      // name, the archive is written back unchanged.
      if (archive.compare(at + header.nameAt, name.size(), name) != 0) continue;
      // ZIP numbers stand low byte first: a size of 0x12345 is written as 45 23 01 00. The
      // member's data and its CRC stay as they were.
      for (int i = 0; i < 4; ++i)
        archive[at + header.sizeAt + static_cast<std::size_t>(i)] =
            static_cast<char>(size >> (8 * i));
    }
  }
  WriteArchive(path, archive);
}

std::string MessageBlocks(const Header& header, const std::string& text) {
  std::string body = text;
  // Rounds up to whole blocks: 3 bytes become 128, 128 stay 128, and an empty text gets no block
  // at all.
  body.resize((body.size() + kBlock - 1) / kBlock * kBlock, ' ');
  std::string block(kBlock, ' ');
  block[0] = header.status;
  Put(block, 1, 7, header.number);
  Put(block, 8, 8, header.date);
  Put(block, 16, 5, header.time);
  Put(block, 21, 25, header.to);
  Put(block, 46, 25, header.from);
  Put(block, 71, 25, header.subject);
  Put(block, 108, 8, header.replyTo);
  // The count includes the header block, so the text "one" gives "2". A count set by the caller is
  // written as it is, even when it disagrees with the text.
  Put(block, 116, 6,
      header.blocks.empty() ? std::to_string(1 + body.size() / kBlock) : header.blocks);
  block[122] = static_cast<char>(header.flag);
  // The conference number takes two bytes, low byte first: 300 (0x12C) becomes 2C 01. Numbers
  // above 65535 do not fit.
  block[123] = static_cast<char>(header.conference & 0xFF);
  block[124] = static_cast<char>(header.conference >> 8);
  return block + body;
}

std::string MessagesDat(const std::vector<std::string>& messages) {
  std::string bytes = "Produced by a test";
  // A full first block puts the first message header at byte 128, the offset that HEADERS.DAT and
  // VOTING.DAT sections call 80 in hex.
  bytes.resize(kBlock, ' ');
  for (const std::string& message : messages) bytes += message;
  return bytes;
}

std::string ControlDat(const std::string& bbs,
                       const std::vector<std::pair<std::string, std::string>>& conferences) {
  // The eleventh line gives the number of conferences less one, so two conferences are announced
  // as "1". The cast to int comes before the subtraction, so an empty list gives "-1" and not a
  // huge unsigned number.
  std::string text = bbs +
                     "\r\nTown\r\n000-000-0000\r\nSysop\r\n00000,TEST\r\n"
                     "12-24-1993,10:00:00\r\nANN READER\r\n\r\n0\r\n0\r\n" +
                     std::to_string(static_cast<int>(conferences.size()) - 1) + "\r\n";
  for (const auto& [number, name] : conferences) text += number + "\r\n" + name + "\r\n";
  return text;
}

}  // namespace qwk_test
