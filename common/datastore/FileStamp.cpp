// FileStamp: the 18-character text of a directory date and time.
#include "common/datastore/FileStamp.h"

#include <cstdio>

namespace datastore {

std::string FormatFileStamp(const dosfs::DateTime& dt) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d%02d:%02d:%02d", dt.month, dt.day, dt.year,
                dt.hour, dt.minute, dt.second);
  return text;
}

std::string FileStamp(std::string_view dosPath) {
  return FormatFileStamp(dosfs::GetFileTime(dosPath));
}

}  // namespace datastore
