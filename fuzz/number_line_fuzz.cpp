// Fuzzes the NumberLine reader: it never fails on any bytes, and every value it reads
// is written back as a NumberLine that reads as the same value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/datastore/NumberLine.h"
#include "fuzz/FuzzCheck.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int64_t> value = datastore::ParseNumberLine(line);
  if (!value) return 0;
  std::string stored = datastore::NumberLine(*value);
  Check(stored.size() >= 5 && stored.substr(stored.size() - 3) == " \r\n");
  stored.resize(stored.size() - 2);
  Check(datastore::ParseNumberLine(stored) == value);
  // Whatever follows the digits is ignored.
  Check(datastore::ParseNumberLine(std::string(line) + "x") == value);
  return 0;
}
