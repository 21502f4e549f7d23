// The members of a QWK packet, read from its ZIP archive a window at a time, so that
// what a member claims to hold never decides what is allocated. Every read runs to the
// member's end, where libzip checks its CRC.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct zip;
struct zip_file;

namespace qwk {

// Pulls up to n bytes of a member into `into`; fewer only at its end.
using ByteSource = std::function<std::size_t(char* into, std::size_t n)>;

class PacketArchive {
 public:
  // Opens the archive at hostPath read-only. Throws PacketError.
  explicit PacketArchive(const std::string& hostPath);
  ~PacketArchive();
  PacketArchive(const PacketArchive&) = delete;
  PacketArchive& operator=(const PacketArchive&) = delete;

  // Names are matched without regard to case.
  bool Has(const char* name) const;
  // The length the archive's directory gives the member, which its reading holds it
  // to; 0 for a member that is missing.
  std::uint64_t ClaimedSize(const char* name) const;
  // The whole member; one that holds more than most bytes is refused. Throws PacketError.
  std::string ReadWhole(const char* name, std::size_t most) const;
  // Calls read with the member's bytes as a source; after read returns, the rest of
  // the member is read so that its CRC is checked. Throws PacketError for a missing or
  // damaged member, and passes on what read throws.
  void Stream(const char* name, const std::function<void(const ByteSource&)>& read) const;

 private:
  zip* archive_;
};

}  // namespace qwk
