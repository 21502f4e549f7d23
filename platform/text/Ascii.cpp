// The ASCII text operations; see Ascii.h.
#include "platform/text/Ascii.h"

#include <algorithm>

namespace ascii {

// Works on bytes without a locale: one function maps a copy in place, the other hops between blank
// and non-blank positions to cut out words.
std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = ToUpper(c);
  return upper;
}

std::vector<std::string> SplitOnBlanks(std::string_view line) {
  constexpr std::string_view kBlanks = " \t";
  std::vector<std::string> words;
  std::size_t begin = line.find_first_not_of(kBlanks);
  while (begin != std::string_view::npos) {
    // The last word has no blank after it, so min turns npos into the line's size: "ab  c" gives 0
    // to 2, then 4 to 5.
    const std::size_t end = std::min(line.find_first_of(kBlanks, begin), line.size());
    words.emplace_back(line.substr(begin, end - begin));
    begin = line.find_first_not_of(kBlanks, end);
  }
  return words;
}

}  // namespace ascii
