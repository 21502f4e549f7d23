// Conference file base names, cut from a header's conference line and made safe.
#include "common/datastore/ConferenceName.h"

#include <algorithm>

namespace datastore {

namespace {
// "(" must stand at column 40 or later of the conference line.
constexpr std::size_t kFirstNumberColumn = 40;
}  // namespace

std::optional<std::string_view> ConferenceNumberIn(std::string_view conferenceLine) {
  if (conferenceLine.size() < kFirstNumberColumn) return std::nullopt;
  // Columns count from 1 and find from 0, so the search starts at index 39; a "(" further left is
  // passed over.
  const std::size_t open = conferenceLine.find('(', kFirstNumberColumn - 1);
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = conferenceLine.find(')', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  // "()" gives an empty view rather than nullopt; IsSafeConferenceNumber is what turns it down
  // later. The view is valid only as long as the caller's text.
  return conferenceLine.substr(open + 1, close - open - 1);
}

std::optional<std::string> ConferenceNumberText(std::string_view conferenceLine) {
  const std::optional<std::string_view> number = ConferenceNumberIn(conferenceLine);
  if (!number) return std::nullopt;
  // Copied so that the result can outlive conferenceLine.
  return std::string(*number);
}

bool IsSafeConferenceNumber(std::string_view numberText) {
  if (numberText.empty()) return false;
  return std::none_of(numberText.begin(), numberText.end(), [](char c) {
    // Where plain char is signed, bytes from 0x80 up would be negative and fail the control
    // character test below; the cast lets them pass.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '\\' || c == '/' || c == ':' || c == '.' ||
           c == '*' || c == '?';
  });
}

std::optional<std::string> ConferenceBaseName(std::string_view numberText,
                                              std::string_view bbsNumber) {
  if (!IsSafeConferenceNumber(numberText)) return std::nullopt;
  std::string base = "(";
  // With bbsNumber "3", "7" gives "(07)3" and "123" gives "(123)3".
  if (numberText.size() == 1) base += '0';
  base += numberText;
  base += ')';
  base += bbsNumber;
  return base;
}

std::string BbsNumber(int registryLine) {
  return std::to_string(registryLine - 2);
}

}  // namespace datastore
