// The toolkit's byte-string helpers; see StringHelpers.h.
#include "common/files/StringHelpers.h"

#include <algorithm>

namespace files {
namespace {

bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
char ToUpper(char c) {
  return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
char ToLower(char c) {
  return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// 1-based position of find in text at or after start, 0 when absent.
int InStr(std::string_view text, std::string_view find, int start) {
  if (start < 1 || static_cast<std::size_t>(start) > text.size() + 1) return 0;
  std::size_t at = text.find(find, static_cast<std::size_t>(start - 1));
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

void UpperCase(std::string& text) {
  for (char& c : text) c = ToUpper(c);
}

void ProperCase(std::string& text) {
  bool inWord = false;
  for (char& c : text) {
    if (IsLower(c) || IsUpper(c)) {
      c = inWord ? ToLower(c) : ToUpper(c);
      inWord = true;
    } else if (IsDigit(c)) {
      inWord = true;
    } else {
      inWord = false;
    }
  }
}

void NAMECAS2(std::string& name) {
  ProperCase(name);
  bool romanSuffix = EndsWith(name, " Ii") || EndsWith(name, " Iii") || EndsWith(name, " Iv");
  if (!romanSuffix) return;
  std::size_t firstSpace = name.find(' ');
  if (name.find(' ', firstSpace + 1) == std::string::npos) return;
  for (std::size_t i = name.rfind(' ') + 1; i < name.size(); ++i) name[i] = ToUpper(name[i]);
}

int RemoveChars(std::string& text, std::string_view set) {
  for (char c : set) text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return static_cast<int>(text.size());
}

void Reverse(std::string& text) {
  std::reverse(text.begin(), text.end());
}

int RINSTR(std::string_view text, std::string_view find) {
  if (find.empty()) return 0;
  std::string reversedText(text.rbegin(), text.rend());
  std::string reversedFind(find.rbegin(), find.rend());
  int p = InStr(reversedText, reversedFind, 1);
  if (p == 0) return 0;
  return static_cast<int>(text.size()) - static_cast<int>(find.size()) - p + 2;
}

void EXTRACT(std::string_view text, std::string_view delim, int n, int& start, int& length) {
  if (delim.empty() || n < 1) {
    length = -1;
    return;
  }
  start = 1;
  for (;;) {
    int a = InStr(text, delim, start);
    --n;
    if (n == 0) {
      length = a > 0 ? a - start : static_cast<int>(text.size()) - start + 1;
      return;
    }
    if (a == 0) {
      length = 0;
      return;
    }
    start = a + static_cast<int>(delim.size());
  }
}

}  // namespace files
