// Running a dialog headless: the keys it is given, and snapshots of the screen
// while it waits for them.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/Keys.h"
#include "common/console/console.h"
#include "tests/support/ScreenRows.h"

namespace dialogs_test {

namespace fs = std::filesystem;

// Keys in the pair form.
using namespace console::keys;

// The keys typing text, then the given final keys.
inline std::vector<term::KeyPair> Typed(std::string_view text,
                                        std::initializer_list<term::KeyPair> then = {}) {
  std::vector<term::KeyPair> keys;
  for (char ch : text) keys.push_back(Char(ch));
  keys.insert(keys.end(), then);
  return keys;
}

inline void StartWithKeys(const std::vector<term::KeyPair>& keys) {
  term::HeadlessOptions options;
  for (const term::KeyPair& key : keys) options.keys.push_back({key, 0});
  console::StartHeadless(options);
}

// The screen as it stood at the most recent key poll: while a dialog waits for
// its last key, this is what the user saw.
class PollSnapshot {
 public:
  PollSnapshot() {
    Last() = {};
    console::SetTickHandler(&Take);
  }
  ~PollSnapshot() { console::SetTickHandler(nullptr); }
  PollSnapshot(const PollSnapshot&) = delete;
  PollSnapshot& operator=(const PollSnapshot&) = delete;
  const term::ScreenModel& Screen() const { return Last(); }

 private:
  static term::ScreenModel& Last() {
    static term::ScreenModel model;
    return model;
  }
  static void Take(std::uint64_t) { Last() = console::Screen(); }
};

using zek_test::CellOf;

// The characters of cells on one row, as raw bytes.
inline std::string RowBytes(const term::ScreenModel& model, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length; ++c) text += static_cast<char>(CellOf(model, row, c).ch);
  return text;
}

// A picture of a rectangle, every code as its glyph.
inline std::vector<std::string> TextPicture(const term::ScreenModel& model, int top, int left,
                                            int bottom, int right) {
  return zek_test::TextRows(model, top, left, bottom, right);
}

// Covers the screen with cells that differ in character and attribute, so a
// restore that misses or shifts any cell shows.
inline void FillWithPattern() {
  for (int i = 0; i < term::kCells; ++i)
    console::WriteText(std::string(1, static_cast<char>('A' + i % 26)), i / term::kCols + 1,
                       i % term::kCols + 1, static_cast<std::uint8_t>(i * 7 % 256));
}

}  // namespace dialogs_test
