// Fuzzes the line reader: whatever the bytes, every line is the text between two line
// ends at the offset it reports, and the lines with their ends cover the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/datastore/LineReader.h"
#include "fuzz/FuzzCheck.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  datastore::LineReader reader(bytes);
  std::string line;
  std::uint64_t expectedStart = 0;
  while (reader.Next(line)) {
    Check(reader.LineStart() == expectedStart);
    Check(line.find('\n') == std::string::npos);
    Check(bytes.substr(reader.LineStart(), line.size()) == line);
    const std::string_view end = bytes.substr(reader.LineStart() + line.size(),
                                              reader.Offset() - reader.LineStart() - line.size());
    Check(end == "\r\n" || end == "\n" || (end.empty() && reader.Offset() == size));
    Check(reader.Offset() > reader.LineStart());
    expectedStart = reader.Offset();
  }
  Check(reader.Offset() == size);
  return 0;
}
