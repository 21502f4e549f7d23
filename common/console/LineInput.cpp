// The one-line input field over a row of small squares.
#include "common/console/LineInput.h"

#include <algorithm>
#include <string>

#include "common/console/Keys.h"
#include "common/console/WaitKeyText.h"
#include "common/console/console.h"

namespace console {

std::string InputBuffer;

namespace {

constexpr char kFieldChar = static_cast<char>(254);
constexpr char kCursorLeft = static_cast<char>(29);

// Keys are tested as strings, so a multi-character entry text passes or fails as a
// whole by its comparison with the bounds. In mode 1 a code-page letter typed as one
// key (an accented letter, 128-255) is taken too.
bool Accepted(const std::string& key, int mode) {
  if (key >= " " && key <= "9") return true;
  if (mode != 1) return false;
  if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 128) return true;
  return key >= " " && key <= "~";
}

}  // namespace

void LineInput(int maxLen, std::string& text, int mode) {
  const int row = CursorRow();
  const int col = CursorCol();
  Print(std::string(static_cast<std::size_t>(std::max(0, maxLen)), kFieldChar));
  Locate(row, col, 0);

  if (!text.empty()) {
    const std::string entry = std::move(text);
    text.clear();
    if (Accepted(entry, mode)) {
      text = entry;
      Print(text);
    }
  }

  for (;;) {
    const std::string key = WaitKeyText();
    if (key == KeyText(keys::kEnter)) {
      if (text.empty()) continue;
      const int rest = std::max(0, maxLen - static_cast<int>(text.size()));
      PrintLine(std::string(static_cast<std::size_t>(rest), ' '));
      return;
    }
    if (key == KeyText(keys::kBackspace)) {
      if (!text.empty()) {
        text.pop_back();
        Print(std::string{kCursorLeft, kFieldChar, kCursorLeft});
      }
      continue;
    }
    if (key == KeyText(keys::kEsc)) {
      text.clear();
      return;
    }
    if (static_cast<int>(text.size()) >= maxLen) continue;
    if (Accepted(key, mode)) {
      text += key;
      Print(key);
    }
  }
}

}  // namespace console
