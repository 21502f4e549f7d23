// The index and count files, read and written as NumberLines.
#include "common/datastore/NumberFiles.h"

#include <string>

#include "common/datastore/DataFiles.h"
#include "common/datastore/LineReader.h"
#include "common/datastore/NumberLine.h"
#include "platform/dosfs/dosfs.h"

namespace datastore {

void AppendNumber(std::string_view dosPath, std::int64_t value) {
  dosfs::AppendToFile(dosPath, NumberLine(value));
}

void WriteCount(std::string_view dosPath, std::int64_t value) {
  dosfs::WriteWholeFile(dosPath, NumberLine(value));
}

std::optional<std::int64_t> ReadFirstNumber(std::string_view dosPath) {
  dosfs::File file;
  // The file is declared outside the try so that it stays open for the reader below. Only a
  // missing file becomes an empty result; other faults go on to the caller.
  try {
    file = dosfs::OpenForBoundedRead(dosPath, kMaxDataFileBytes);
  } catch (const dosfs::DosFault& fault) {
    if (fault.code() == dosfs::kFileNotFound) return std::nullopt;
    throw;
  }
  LineReader reader(file, 512);
  std::string line;
  if (!reader.Next(line)) return std::nullopt;
  return ParseNumberLine(line);
}

std::int64_t ReadCount(std::string_view dosPath) {
  // A caller cannot tell a missing file from a stored 0 here; ReadFirstNumber keeps the two apart.
  return ReadFirstNumber(dosPath).value_or(0);
}

std::vector<std::int64_t> ReadNumberList(std::string_view dosPath) {
  dosfs::File file = dosfs::OpenForBoundedRead(dosPath, kMaxDataFileBytes);
  LineReader reader(file);
  // Each line gives exactly one entry, so entry n stays matched to message n across the index
  // lists. An unreadable start becomes 0, which FitIndex then refuses.
  std::vector<std::int64_t> values;
  std::string line;
  while (reader.Next(line)) values.push_back(ParseNumberLine(line).value_or(0));
  return values;
}

}  // namespace datastore
