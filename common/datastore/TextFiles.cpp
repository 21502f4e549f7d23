// Line-wise reading and appending of the shared text files.
#include "common/datastore/TextFiles.h"

#include "common/datastore/LineReader.h"
#include "platform/dosfs/dosfs.h"

namespace datastore {

std::vector<std::string> ReadLines(std::string_view dosPath, std::uint64_t maxBytes) {
  dosfs::File file = dosfs::OpenForBoundedRead(dosPath, maxBytes);
  LineReader reader(file);
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line)) lines.push_back(line);
  return lines;
}

bool FileHasLine(std::string_view dosPath, std::string_view text) {
  dosfs::File file;
  // Only the missing file is answered with false; any other fault must reach the caller, or an
  // unreadable list would look like one without the line.
  try {
    file = dosfs::OpenForBoundedRead(dosPath, kMaxDataFileBytes);
  } catch (const dosfs::DosFault& fault) {
    if (fault.code() == dosfs::kFileNotFound) return false;
    throw;
  }
  LineReader reader(file);
  std::string line;
  while (reader.Next(line)) {
    if (line == text) return true;
  }
  return false;
}

void AppendLine(std::string_view dosPath, std::string_view text) {
  dosfs::File file(dosPath, dosfs::OpenMode::Append);
  std::string bytes;
  // An empty or newly created file has no last byte to look at, and size - 1 would wrap around.
  const std::uint64_t size = file.Size();
  if (size > 0) {
    // The file is open for appending; read its last byte through a second handle.
    dosfs::File reader(dosPath, dosfs::OpenMode::Read);
    reader.Seek(size - 1);
    // Preset to a line end, so that a read giving no byte adds no extra CR LF.
    char last = '\n';
    reader.Read(&last, 1);
    if (last != '\n') bytes = "\r\n";
  }
  bytes += text;
  bytes += "\r\n";
  // The missing line end, the text and its own CR LF go out in a single write.
  file.Write(bytes);
  file.Close();
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace datastore
