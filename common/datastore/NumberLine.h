// NumberLine: how every number of the index and count files is stored, one per
// line: a sign position (space, or "-" for negative values), the digits without
// leading zeros, one space, CR LF. The value 42 is " 42 \r\n".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace datastore {

// The stored form of value, CR LF included.
std::string NumberLine(std::int64_t value);
// The same without its CR LF (" 42 "): how the screens and lists show a number.
std::string NumberText(std::int64_t value);

// The number on a line (without its CR LF): leading spaces skipped, an optional
// "+" or "-", then the digits; whatever follows them is ignored. Empty when the
// line carries no digits there or the value does not fit 64 bits; callers decide
// what such a line counts as.
std::optional<std::int64_t> ParseNumberLine(std::string_view line);

}  // namespace datastore
