// Header fields cut out of the mail reader's header lines.
#include "finder/HeaderFields.h"

#include <algorithm>
#include <array>

#include "common/datastore/DataFiles.h"

namespace finder {
namespace {

constexpr int kDateLine = 3;
constexpr int kFromLine = 4;
constexpr std::size_t kFirstNumberColumn = 40;  // the parse's rule for the "("

// The labels of the header lines; a field ends where the next one begins.
constexpr std::array<std::string_view, 8> kLabels = {
    "Date:", "Number:", "From:", "Refer#:", "To:", "Recvd:", "Subj:", "Conf:"};

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Line(std::span<const std::string_view> lines, int number) {
  return static_cast<std::size_t>(number) <= lines.size() ? lines[number - 1] : std::string_view();
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string_view FieldAfter(std::string_view line, std::string_view label) {
  const std::size_t at = line.find(label);
  if (at == std::string_view::npos) return Trimmed(line);
  std::string_view rest = line.substr(at + label.size());
  std::size_t end = rest.size();
  for (std::string_view other : kLabels) {
    if (other == label) continue;
    end = std::min(end, rest.find(other));
  }
  return Trimmed(rest.substr(0, end));
}

HeaderFields ReadHeaderFields(std::span<const std::string_view> lines) {
  HeaderFields fields;
  const std::string_view dateText = FieldAfter(Line(lines, kDateLine), "Date:");
  fields.date = dateText.substr(0, std::min(dateText.find(' '), dateText.size()));
  fields.from = FieldAfter(Line(lines, kFromLine), "From:");
  const std::string_view conferenceLine = Line(lines, datastore::kConferenceLineNumber);
  const std::size_t conf = conferenceLine.find("Conf:");
  fields.subject = FieldAfter(conferenceLine.substr(0, conf), "Subj:");
  if (conf == std::string_view::npos) return fields;
  // The number is found as the parse finds it; the name is what follows its ")".
  const std::size_t open = conferenceLine.find('(', std::max(conf, kFirstNumberColumn - 1));
  const std::size_t close =
      open == std::string_view::npos ? open : conferenceLine.find(')', open + 1);
  if (close == std::string_view::npos) {
    fields.conferenceName = Trimmed(conferenceLine.substr(conf + 5));
    return fields;
  }
  fields.conferenceNumber = conferenceLine.substr(open + 1, close - open - 1);
  fields.conferenceName = Trimmed(conferenceLine.substr(close + 1));
  if (fields.conferenceName.empty()) fields.conferenceName = fields.conferenceNumber;
  return fields;
}

bool SameConference(std::string_view a, std::string_view b) {
  if (AllDigits(a) && AllDigits(b)) return WithoutLeadingZeros(a) == WithoutLeadingZeros(b);
  return a == b;
}

}  // namespace finder
