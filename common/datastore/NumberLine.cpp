// NumberLine: writing and reading the stored form of one number.
#include "common/datastore/NumberLine.h"

#include <limits>

namespace datastore {

// Converts between 64-bit integers and their stored text, working on an unsigned magnitude with
// the sign kept apart so that the whole range survives the round trip. NumberLine only adds the
// line end to this text; ParseNumberLine takes a line without it.
std::string NumberText(std::int64_t value) {
  // The magnitude as unsigned, so that the most negative value has digits too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  std::string text(1, value < 0 ? '-' : ' ');
  text += digits;
  text += ' ';
  return text;
}

std::string NumberLine(std::int64_t value) {
  return NumberText(value) + "\r\n";
}

std::optional<std::int64_t> ParseNumberLine(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && line[at] == ' ') ++at;
  bool negative = false;
  if (at < line.size() && (line[at] == '-' || line[at] == '+')) {
    negative = line[at] == '-';
    ++at;
  }
  // The negative range reaches one further than the positive one.
  const std::uint64_t limit =
      negative ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1
               : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  std::uint64_t magnitude = 0;
  std::size_t digits = 0;
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at, ++digits) {
    const unsigned digit = static_cast<unsigned>(line[at] - '0');
    // Tests before multiplying, so nothing wraps. After 922337203685477580, a digit 8 is refused
    // for a positive number but accepted for a negative one.
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  if (digits == 0) return std::nullopt;
  if (!negative) return static_cast<std::int64_t>(magnitude);
  // This magnitude has no positive int64_t counterpart to negate.
  if (magnitude == limit) return std::numeric_limits<std::int64_t>::min();
  return -static_cast<std::int64_t>(magnitude);
}

}  // namespace datastore
