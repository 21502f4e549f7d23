// Fuzzes the message stream over a file: whatever the bytes, the block size and the
// order of the messages asked for, each message has the lines a seek and a line reader
// give at its start, and its bytes are the file's from there to the end it reports.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/datastore/LineReader.h"
#include "common/datastore/MessageStream.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"
#include "platform/dosfs/dosfs.h"

namespace {

using fuzz::Check;

constexpr std::string_view kMessageFile = "MAIL.TXT";

// The lines a seek to start and a line reader give; false when the file ends first.
bool SeekAndRead(std::string_view bytes, std::uint64_t start, int count,
                 std::vector<std::string>& lines) {
  lines.clear();
  if (start > bytes.size()) start = bytes.size();
  datastore::LineReader reader(bytes.substr(start));
  std::string line;
  for (int n = 0; n < count; ++n) {
    if (!reader.Next(line)) return false;
    lines.push_back(line);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dosfs::ConfigureDrives("D=" + fuzz::TempFolderRemovedAtExit("zek-stream-fuzz").string());
  return 0;
}

// Byte 0: the block size less one; byte 1: how many messages are asked for (up to 15),
// each then by two bytes (its start, modulo the file's length and 2; its line count,
// modulo 8); then the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t block = std::size_t{data[0]} + 1;
  const std::size_t requests = data[1] % 16;
  if (size < 2 + 2 * requests) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2 + 2 * requests,
                               size - 2 - 2 * requests);
  dosfs::WriteWholeFile(kMessageFile, bytes);

  dosfs::File file(kMessageFile, dosfs::OpenMode::Read);
  datastore::MessageStream stream(file, block);
  std::vector<std::string> expected;
  for (std::size_t r = 0; r < requests; ++r) {
    const std::uint64_t start = data[2 + 2 * r] % (bytes.size() + 2);
    const int count = data[3 + 2 * r] % 8;
    const bool whole = SeekAndRead(bytes, start, count, expected);
    Check(stream.Read(start, count) == whole);
    if (!whole) {
      Check(stream.Lines().empty());
      continue;
    }
    Check(stream.Lines().size() == expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) Check(stream.Lines()[n] == expected[n]);
    if (count == 0) {  // no line, wherever it starts: nothing read
      Check(stream.End() == start && stream.Bytes().empty());
      continue;
    }
    Check(stream.End() > start && stream.End() <= bytes.size());
    Check(stream.Bytes() == bytes.substr(start, stream.End() - start));
  }
  return 0;
}
