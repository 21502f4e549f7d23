// ASCII text operations the layers share: only the letters A to Z and a to z have
// a case, every other byte (CP437 letters above 127 too) stays as it is; blanks are
// spaces and tabs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ascii {

constexpr bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr char ToUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char ToLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A copy of text with a to z made A to Z.
std::string UpperCased(std::string_view text);

// The words of a line: runs of non-blanks, in order; none for an empty or blank line.
std::vector<std::string> SplitOnBlanks(std::string_view line);

}  // namespace ascii
