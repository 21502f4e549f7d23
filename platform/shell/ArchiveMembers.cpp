// Reading one member of a ZIP archive with libzip.
#include "platform/shell/ArchiveMembers.h"

#include <zip.h>

#include "platform/dosfs/dosfs.h"

namespace shell {

// Looks a member up by name, ignoring case, and reads it whole into a string of the size the
// archive records. An unresolvable path, an unreadable archive, a missing member, an unknown size
// or a short read all give an empty optional.
std::optional<std::string> ReadArchiveMember(std::string_view dosPath,
                                             std::string_view memberName) {
  std::string host;
  try {
    host = dosfs::ResolveExisting(dosPath);
  } catch (const dosfs::DosFault&) {
    return std::nullopt;
  }
  int code = 0;
  zip_t* archive = zip_open(host.c_str(), ZIP_RDONLY, &code);
  if (archive == nullptr) return std::nullopt;
  const std::string name(memberName);
  std::optional<std::string> bytes;
  zip_stat_t stat;
  if (zip_stat(archive, name.c_str(), ZIP_FL_NOCASE, &stat) == 0 &&
      (stat.valid & ZIP_STAT_SIZE) != 0) {
    if (zip_file_t* member = zip_fopen(archive, name.c_str(), ZIP_FL_NOCASE)) {
      std::string read(static_cast<std::size_t>(stat.size), '\0');
      if (zip_fread(member, read.data(), stat.size) == static_cast<zip_int64_t>(stat.size))
        bytes = std::move(read);
      zip_fclose(member);
    }
  }
  // Closes the archive without writing anything back, on success and failure alike.
  zip_discard(archive);
  return bytes;
}

}  // namespace shell
