// The packet's members through libzip; the archive is only ever opened for reading.
#include "qwk/PacketFiles.h"

#include <zip.h>

#include <array>

#include "qwk/PacketError.h"

namespace qwk {

namespace {

// Opens a ZIP archive and hands out its members' bytes, with faults in opening and reading thrown
// as PacketError. Stream does the reading: it finds the member, gives the caller's callback a
// source that pulls unpacked bytes, then drains what the callback left. ReadWhole is a Stream
// whose callback gathers the bytes under a limit. Has and ClaimedSize ask only the archive's
// directory and throw no PacketError.
struct MemberCloser {
  void operator()(zip_file_t* member) const { zip_fclose(member); }
};
using Member = std::unique_ptr<zip_file_t, MemberCloser>;

std::string Its(const char* name) {
  return std::string("its ") + name;
}

// zip_fread's fault as the refusal's reason: a CRC that does not match, or data
// that is not what the archive's directory says.
[[noreturn]] void ReadFault(zip_file_t* member, const char* name) {
  // The fault is kept in the open member; its text is copied into the PacketError before unwinding
  // closes the member.
  const int code = zip_error_code_zip(zip_file_get_error(member));
  if (code == ZIP_ER_CRC) throw PacketError{Its(name) + " is damaged: its CRC does not match"};
  throw PacketError{Its(name) + " cannot be read: " + zip_file_strerror(member)};
}

}  // namespace

PacketArchive::PacketArchive(const std::string& hostPath) {
  int error = 0;
  archive_ = zip_open(hostPath.c_str(), ZIP_RDONLY, &error);
  if (archive_ == nullptr) {
    if (error == ZIP_ER_NOENT || error == ZIP_ER_OPEN || error == ZIP_ER_READ)
      throw PacketError{"it cannot be opened"};
    throw PacketError{"it is not a ZIP archive"};
  }
}

PacketArchive::~PacketArchive() {
  // Discarded rather than closed: nothing was changed, so there is nothing to write back.
  zip_discard(archive_);
}

bool PacketArchive::Has(const char* name) const {
  // ZIP_FL_NODIR ignores the folder part of a member's name, so one inside a folder is found too.
  // Stream and ClaimedSize pass the same flags and so agree on the member.
  return zip_name_locate(archive_, name, ZIP_FL_NOCASE | ZIP_FL_NODIR) >= 0;
}

std::uint64_t PacketArchive::ClaimedSize(const char* name) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive_, name, ZIP_FL_NOCASE | ZIP_FL_NODIR, &stat) != 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0)
    return 0;
  return stat.size;
}

void PacketArchive::Stream(const char* name,
                           const std::function<void(const ByteSource&)>& read) const {
  const zip_int64_t index = zip_name_locate(archive_, name, ZIP_FL_NOCASE | ZIP_FL_NODIR);
  if (index < 0) throw PacketError{std::string("it holds no ") + name};
  zip_stat_t stat;
  zip_stat_init(&stat);
  Member member(zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
  // Asked by index, so the size is that of the very member just opened.
  if (!member || zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0) {
    throw PacketError{Its(name) + " cannot be read"};
  }
  // libzip checks the CRC at the end, not the length the archive claims.
  std::uint64_t total = 0;
  bool ended = false;
  const ByteSource source = [&](char* into, std::size_t n) {
    std::size_t got = 0;
    while (got < n && !ended) {
      const zip_int64_t step = zip_fread(member.get(), into + got, n - got);
      if (step < 0) ReadFault(member.get(), name);
      // Only a read of zero bytes sets ended: a callback that stops right after the last byte
      // still leaves one more read to the drain below.
      if (step == 0) ended = true;
      got += static_cast<std::size_t>(step);
      total += static_cast<std::uint64_t>(step);
      // With 1000 bytes claimed, the 1001st is refused as soon as it is read, and so is an end
      // after 990.
      if (total > stat.size || (ended && total < stat.size))
        throw PacketError{Its(name) + " does not hold the " + std::to_string(stat.size) +
                          " bytes its archive claims"};
    }
    return got;
  };
  read(source);
  std::array<char, 64 * 1024> rest;
  while (!ended) source(rest.data(), rest.size());
}

std::string PacketArchive::ReadWhole(const char* name, std::size_t most) const {
  std::string bytes;
  Stream(name, [&](const ByteSource& source) {
    std::array<char, 64 * 1024> window;
    while (const std::size_t got = source(window.data(), window.size())) {
      // Tested before the append, so bytes never grows past most; exactly most bytes still pass.
      if (bytes.size() + got > most)
        throw PacketError{Its(name) + " is larger than " + std::to_string(most) + " bytes"};
      bytes.append(window.data(), got);
    }
  });
  return bytes;
}

}  // namespace qwk
