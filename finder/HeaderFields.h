// The fields of a message's HeaderBlock that a list of hits shows: the date (line 3),
// the sender (line 4), the subject and the conference (line 6). Each field is the text
// after its label up to the label that follows it on the line, blanks trimmed; a line
// without the label gives its whole text trimmed.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace finder {

struct HeaderFields {
  std::string_view date;
  std::string_view from;
  std::string_view subject;
  std::string_view conferenceNumber;  // between the parentheses of the "Conf:" line
  std::string_view conferenceName;    // after them; the number when no name follows
};

// The fields of a message whose lines (without their ends) are given; the views lie
// in those lines. Lines a short message lacks give empty fields.
HeaderFields ReadHeaderFields(std::span<const std::string_view> lines);

// The text after label up to the first of the other labels after it, trimmed.
std::string_view FieldAfter(std::string_view line, std::string_view label);

// Two conference numbers name the same conference: equal texts, or equal values when
// both are digits ("5" and "05").
bool SameConference(std::string_view a, std::string_view b);

}  // namespace finder
