// Trimming and reading the numbers of the packet's fields.
#include "qwk/Fields.h"

#include <charconv>

namespace qwk {

// Strips padding from both ends of a field, and FieldNumber builds on that: " 12 " reads as 12,
// while "-5" and "1 2" give none.
std::string_view Trimmed(std::string_view field) {
  // The explicit length 2 keeps the NUL, where a plain literal would end.
  constexpr std::string_view kPadding{" \0", 2};
  const std::size_t first = field.find_first_not_of(kPadding);
  if (first == std::string_view::npos) return {};
  return field.substr(first, field.find_last_not_of(kPadding) - first + 1);
}

std::optional<int> FieldNumber(std::string_view field) {
  const std::string_view digits = Trimmed(field);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Digits alone can still be too large for int, which from_chars reports as an error.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace qwk
