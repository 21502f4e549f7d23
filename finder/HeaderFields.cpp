// Header fields cut out of the mail reader's header lines.
#include "finder/HeaderFields.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/datastore/ConferenceName.h"
#include "common/datastore/DataFiles.h"

namespace finder {
namespace {

// Line numbers count from 1, as Line takes them.
constexpr int kDateLine = 3;
constexpr int kFromLine = 4;

// The labels of the header lines; a field ends where the next one begins.
constexpr std::array<std::string_view, 8> kLabels = {
    "Date:", "Number:", "From:", "Refer#:", "To:", "Recvd:", "Subj:", "Conf:"};

// The result is a view into the same bytes, so it lives no longer than the message's lines; a
// blank text gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A line the message does not have reads as empty, so a short message yields empty fields. number
// must be at least 1.
std::string_view Line(std::span<const std::string_view> lines, int number) {
  return static_cast<std::size_t>(number) <= lines.size() ? lines[number - 1] : std::string_view();
}

// The last digit stays, so "000" becomes "0" and not an empty text.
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
  // Without its label the whole line is taken as the field.
  if (at == std::string_view::npos) return Trimmed(line);
  std::string_view rest = line.substr(at + label.size());
  std::size_t end = rest.size();
  for (std::string_view other : kLabels) {
    if (other == label) continue;
    // A label that is absent gives npos, which never lowers end. "From: ANN LEE  Refer#: 12" is
    // cut at "Refer#:" and gives "ANN LEE".
    end = std::min(end, rest.find(other));
  }
  return Trimmed(rest.substr(0, end));
}

HeaderFields ReadHeaderFields(std::span<const std::string_view> lines) {
  HeaderFields fields;
  const std::string_view dateText = FieldAfter(Line(lines, kDateLine), "Date:");
  // The date ends at its first space, which drops a time after it; with no space, min keeps the
  // whole text.
  fields.date = dateText.substr(0, std::min(dateText.find(' '), dateText.size()));
  fields.from = FieldAfter(Line(lines, kFromLine), "From:");
  const std::string_view conferenceLine = Line(lines, datastore::kConferenceLineNumber);
  const std::size_t conf = conferenceLine.find("Conf:");
  // The number is the one the parse files the message by; the name is what follows
  // its ")". The subject ends at the label, or at the number when there is none.
  const std::optional<std::string_view> number = datastore::ConferenceNumberIn(conferenceLine);
  // number is a view into conferenceLine, so the pointer difference is its index there; one less
  // is the bracket before it.
  const std::size_t open =
      number ? static_cast<std::size_t>(number->data() - conferenceLine.data()) - 1
             : std::string_view::npos;
  // With "Subj: HELLO Conf: (05) MAIN" and the number 05, conf is 12 and open 18: the subject is
  // cut at 12, and the name starts at 18 + 2 + 2 = 22. When both are npos the whole line is used.
  fields.subject = FieldAfter(conferenceLine.substr(0, std::min(conf, open)), "Subj:");
  if (!number) {
    // conferenceNumber stays empty here, so such a message never matches --conf, whose value
    // cannot be empty.
    if (conf != std::string_view::npos)
      fields.conferenceName = Trimmed(conferenceLine.substr(conf + 5));
    return fields;
  }
  fields.conferenceNumber = *number;
  fields.conferenceName = Trimmed(conferenceLine.substr(open + number->size() + 2));
  if (fields.conferenceName.empty()) fields.conferenceName = fields.conferenceNumber;
  return fields;
}

bool SameConference(std::string_view a, std::string_view b) {
  // "05" and "5" are the same conference. The digits are compared as text, so their length cannot
  // overflow a number; anything else, "5A" and "05A" for instance, must be equal byte for byte.
  if (AllDigits(a) && AllDigits(b)) return WithoutLeadingZeros(a) == WithoutLeadingZeros(b);
  return a == b;
}

}  // namespace finder
