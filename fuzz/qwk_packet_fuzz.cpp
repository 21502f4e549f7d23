// Fuzzes the reading of a QWK packet. The input is cut at "|||" into CONTROL.DAT,
// MESSAGES.DAT, HEADERS.DAT and VOTING.DAT, read from memory: whatever they hold, a
// refusal is a PacketError and nothing else, the two section files never throw, and
// every message laid out has the 7 header lines with "Conf: (" at column 38, no line
// with a CR or LF of its own, and text lines of at most 79 columns. The members are
// then zipped (MESSAGES.DAT stored) and read through the archive: as they are, every
// member reads back whole; with a byte of MESSAGES.DAT changed, or its size in the
// archive's headers made a lie, the packet is always refused.
#include <zip.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/datastore/DataFiles.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"
#include "qwk/ControlDat.h"
#include "qwk/MessageLayout.h"
#include "qwk/MessagesDat.h"
#include "qwk/PacketError.h"
#include "qwk/PacketFiles.h"
#include "qwk/PacketSections.h"
#include "qwk/TextShape.h"

using fuzz::Check;

namespace {

struct Members {
  std::string_view control, messages, headers, voting;
};

Members Split(std::string_view bytes) {
  std::string_view parts[4];
  for (std::string_view& part : parts) {
    const std::size_t end = bytes.find("|||");
    part = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 3);
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

// The members laid out as zekqwk lays them out, with their properties checked.
void LayOut(const Members& members) {
  const qwk::ControlInfo control = qwk::ParseControlDat(members.control);
  Check(control.namesKnown || control.conferenceNames.empty());
  qwk::TextForms forms;
  forms.Read(qwk::MemorySource(members.headers));
  qwk::Polls polls;
  polls.Read(qwk::MemorySource(members.voting));
  try {
    qwk::MessageReader reader(qwk::MemorySource(members.messages));
    while (std::optional<qwk::PacketMessage> message = reader.Next()) {
      const qwk::TextForm form = forms.Of(message->offset);
      const qwk::Poll* poll = polls.Of(message->offset);
      const std::vector<std::string> lines =
          capture::LinesOf(qwk::LayOutMessage(std::move(*message), control, form, poll));
      Check(lines.size() >= static_cast<std::size_t>(datastore::kHeaderLines));
      Check(lines[0] == datastore::kSeparatorLine);
      Check(lines[5].compare(37, 7, "Conf: (") == 0);
      for (const std::string& line : lines) Check(line.find_first_of("\r\n") == std::string::npos);
      // ANSI art keeps its lines whole; any other text fits the screen.
      const auto text = lines.begin() + datastore::kHeaderLines;
      const bool art = std::any_of(text, lines.end(), [](const std::string& line) {
        return line.find("\x1b[") != std::string::npos;
      });
      for (auto line = text; !art && line != lines.end(); ++line)
        Check(qwk::Columns(*line) <= qwk::kMostColumns);
    }
  } catch (const qwk::PacketError& error) {
    Check(!error.text.empty());
  }
}

bool WriteZip(const std::filesystem::path& path, const Members& members) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return false;
  const std::pair<const char*, std::string_view> files[] = {{"CONTROL.DAT", members.control},
                                                            {"MESSAGES.DAT", members.messages},
                                                            {"HEADERS.DAT", members.headers},
                                                            {"VOTING.DAT", members.voting}};
  for (const auto& [name, bytes] : files) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = source == nullptr ? -1 : zip_file_add(archive, name, source, 0);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    if (std::string_view(name) == "MESSAGES.DAT")
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  return zip_close(archive) == 0;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Reads every member through the archive; true when none was refused.
bool ReadsWhole(const std::filesystem::path& path, const Members& members) {
  try {
    const qwk::PacketArchive archive(path.string());
    Check(archive.ReadWhole("CONTROL.DAT", 1 << 20) == members.control);
    for (const char* name : {"HEADERS.DAT", "VOTING.DAT"})
      archive.Stream(name, [](const qwk::ByteSource&) {});
    std::string messages;
    archive.Stream("MESSAGES.DAT", [&](const qwk::ByteSource& source) {
      char window[4096];
      while (const std::size_t got = source(window, sizeof window)) messages.append(window, got);
    });
    Check(messages == members.messages);
    return true;
  } catch (const qwk::PacketError& error) {
    Check(!error.text.empty());
    return false;
  }
}

std::size_t LittleEndian16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// Where MESSAGES.DAT's bytes begin: after its local header, its name and extra field.
std::size_t StoredMessagesAt(const std::string& archive) {
  for (std::size_t at = archive.find("PK\x03\x04"); at != std::string::npos;
       at = archive.find("PK\x03\x04", at + 1)) {
    if (at + 30 > archive.size() || archive.compare(at + 30, 12, "MESSAGES.DAT") != 0) continue;
    return at + 30 + LittleEndian16(archive, at + 26) + LittleEndian16(archive, at + 28);
  }
  return std::string::npos;
}

// The uncompressed size in MESSAGES.DAT's local and central headers set to size.
void ClaimSize(std::string& archive, std::uint32_t size) {
  const struct {
    std::string_view signature;
    std::size_t nameAt, sizeAt;
  } headers[] = {{"PK\x03\x04", 30, 22}, {"PK\x01\x02", 46, 24}};
  for (const auto& header : headers) {
    for (std::size_t at = archive.find(header.signature); at != std::string::npos;
         at = archive.find(header.signature, at + 1)) {
      if (archive.compare(at + header.nameAt, 12, "MESSAGES.DAT") != 0) continue;
      for (std::size_t i = 0; i < 4; ++i)
        archive[at + header.sizeAt + i] = static_cast<char>(size >> (8 * i));
    }
  }
}

void ThroughTheArchive(const Members& members, std::uint8_t spoil) {
  if (members.control.size() > (1 << 20)) return;
  static const std::filesystem::path folder = fuzz::TempFolderRemovedAtExit("fuzz_qwk_packet");
  const std::filesystem::path path = folder / "packet.qwk";
  if (!WriteZip(path, members)) return;
  Check(ReadsWhole(path, members));
  std::string archive = ReadFile(path);
  if (spoil % 2 == 0) {
    // A stored member's bytes stand in the archive after its local header.
    const std::size_t data = StoredMessagesAt(archive);
    if (members.messages.empty() || data == std::string::npos) return;
    archive[data + spoil % members.messages.size()] ^= static_cast<char>(1 + spoil / 2);
  } else {
    const auto lie = static_cast<std::uint32_t>(members.messages.size() + 1 + spoil * 977U);
    const bool halved = spoil <= 128;
    if (halved && members.messages.empty()) return;  // half of nothing is no lie
    ClaimSize(archive, halved ? static_cast<std::uint32_t>(members.messages.size() / 2) : lie);
  }
  WriteFile(path, archive);
  Check(!ReadsWhole(path, members));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Members members = Split(bytes);
  LayOut(members);
  ThroughTheArchive(members, data[0]);
  return 0;
}
