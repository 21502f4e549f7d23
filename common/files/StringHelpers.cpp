// The toolkit's byte-string helpers; see StringHelpers.h.
#include "common/files/StringHelpers.h"

#include <algorithm>

#include "platform/text/Ascii.h"

namespace files {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// 1-based position of find in text at or after start, 0 when absent.
int InStr(std::string_view text, std::string_view find, int start) {
  // A start one past the end is allowed: FieldSpan comes here with it after a trailing delimiter
  // and gets 0 for its non-empty delim.
  if (start < 1 || static_cast<std::size_t>(start) > text.size() + 1) return 0;
  std::size_t at = text.find(find, static_cast<std::size_t>(start - 1));
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

void UpperCase(std::string& text) {
  for (char& c : text) c = ascii::ToUpper(c);
}

void ProperCase(std::string& text) {
  bool inWord = false;
  for (char& c : text) {
    if (ascii::IsLetter(c)) {
      c = inWord ? ascii::ToLower(c) : ascii::ToUpper(c);
      inWord = true;
    } else if (IsDigit(c)) {
      // A digit counts as the word's beginning, so "3RD" becomes "3rd", while the apostrophe in
      // "o'neil" ends a word and gives "O'Neil".
      inWord = true;
    } else {
      inWord = false;
    }
  }
}

void ProperCaseName(std::string& name) {
  ProperCase(name);
  // ProperCase has just run, so the suffix can only be spelt this way; the leading space keeps out
  // words that merely end in these letters.
  bool romanSuffix = EndsWith(name, " Ii") || EndsWith(name, " Iii") || EndsWith(name, " Iv");
  if (!romanSuffix) return;
  std::size_t firstSpace = name.find(' ');
  // "John Smith Iii" goes on to become "John Smith III"; "Henry Iv", with one space, stays.
  if (name.find(' ', firstSpace + 1) == std::string::npos) return;
  for (std::size_t i = name.rfind(' ') + 1; i < name.size(); ++i) name[i] = ascii::ToUpper(name[i]);
}

int RemoveChars(std::string& text, std::string_view set) {
  for (char c : set) text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return static_cast<int>(text.size());
}

void Reverse(std::string& text) {
  std::reverse(text.begin(), text.end());
}

int LastPosition(std::string_view text, std::string_view find) {
  // InStr would find an empty text at 1, which the sum below would turn into size + 1.
  if (find.empty()) return 0;
  std::string reversedText(text.rbegin(), text.rend());
  std::string reversedFind(find.rbegin(), find.rend());
  int p = InStr(reversedText, reversedFind, 1);
  if (p == 0) return 0;
  // For "ab" in "abcab", the reversed "ba" is at 1 in "bacba", and 5 - 2 - 1 + 2 gives 4.
  return static_cast<int>(text.size()) - static_cast<int>(find.size()) - p + 2;
}

void FieldSpan(std::string_view text, std::string_view delim, int n, int& start, int& length) {
  if (delim.empty() || n < 1) {
    length = -1;
    return;
  }
  start = 1;
  for (;;) {
    int a = InStr(text, delim, start);
    --n;
    if (n == 0) {
      // In "a;;b" field 2 gives start 3 and length 0, field 3 start 4 and length 1.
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
