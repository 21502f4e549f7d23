// The packet's members through libzip; the archive is only ever opened for reading.
#include "qwk/PacketFiles.h"

#include <zip.h>

#include <memory>

#include "qwk/PacketError.h"

namespace qwk {

namespace {

struct ArchiveCloser {
  // zip_discard closes the archive without writing anything back to it.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct MemberCloser {
  void operator()(zip_file_t* member) const { zip_fclose(member); }
};

std::string ReadMember(zip_t* archive, const char* name) {
  // ZIP_FL_NODIR compares the name without its folder, so a member inside a directory is found
  // too.
  const zip_int64_t index = zip_name_locate(archive, name, ZIP_FL_NOCASE | ZIP_FL_NODIR);
  if (index < 0) throw PacketError{std::string("it holds no ") + name};
  zip_stat_t stat;
  zip_stat_init(&stat);
  // libzip marks which stat fields it filled in; the size must be one of them because it sets the
  // buffer's length.
  if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0) {
    throw PacketError{std::string("its ") + name + " cannot be read"};
  }
  std::unique_ptr<zip_file_t, MemberCloser> member(
      zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
  std::string bytes(stat.size, '\0');
  // A failed read returns -1 and a short one less than the size, so both are refused here.
  if (!member ||
      zip_fread(member.get(), bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
    throw PacketError{std::string("its ") + name + " cannot be read"};
  }
  return bytes;
}

}  // namespace

PacketFiles ReadPacketFiles(const std::string& hostPath) {
  int error = 0;
  Archive archive(zip_open(hostPath.c_str(), ZIP_RDONLY, &error));
  if (!archive) {
    // These codes mean the file itself could not be reached or read; the remaining ones are
    // reported as a bad archive.
    if (error == ZIP_ER_NOENT || error == ZIP_ER_OPEN || error == ZIP_ER_READ)
      throw PacketError{"it cannot be opened"};
    throw PacketError{"it is not a ZIP archive"};
  }
  PacketFiles files;
  files.control = ReadMember(archive.get(), "CONTROL.DAT");
  files.messages = ReadMember(archive.get(), "MESSAGES.DAT");
  return files;
}

}  // namespace qwk
