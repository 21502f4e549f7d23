// The names of the conference files: ConferenceBaseName = "(" + conference number
// (two digits at least) + ")" + BbsNumber, where BbsNumber is the line of the BBS in
// the registry minus 2. Conference numbers come from message headers, so a number
// that could name anything but a file of the data directory is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace datastore {

// The conference number of a HeaderBlock's conference line: the text between the
// first "(" at or after column 40 and the first ")" after it. Empty when either is
// missing.
std::optional<std::string> ConferenceNumberText(std::string_view conferenceLine);
// The same text as a view into conferenceLine, for a reader that copies nothing.
std::optional<std::string_view> ConferenceNumberIn(std::string_view conferenceLine);

// True when the number text can be part of a file name in the data directory: not
// empty, and free of path and drive separators (\ / :), dots, wildcards (* ?) and
// control characters.
bool IsSafeConferenceNumber(std::string_view numberText);

// "(" + numberText (a single character gets a leading "0") + ")" + bbsNumber;
// empty when the number text is not safe.
std::optional<std::string> ConferenceBaseName(std::string_view numberText,
                                              std::string_view bbsNumber);

// The BbsNumber text of the BBS standing on registryLine (1-based) of "zekbbs.dat":
// registryLine - 2 in decimal, so line 2 gives "0".
std::string BbsNumber(int registryLine);

}  // namespace datastore
