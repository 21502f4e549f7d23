// A throw-away host folder mapped as drive C: and made the current directory, and
// helpers to snapshot the screen while a dialog waits for its keys.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/console/Keys.h"
#include "common/console/console.h"
#include "platform/dosfs/dosfs.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/TempTree.h"

namespace dialogs_test {

namespace fs = std::filesystem;

// A temporary tree mapped as drive C: and made the current directory.
class TempDrive : public zek_test::TempTree {
 public:
  TempDrive() : TempTree("zdlg") {
    dosfs::ConfigureDrives("C=" + Host());
    dosfs::ChangeDir("C:\\");
  }

 private:
  zek_test::ScopedCurrentDir cwd_;  // leaves the tree before the base removes it
};

// Keys in the pair form.
using namespace console::keys;

inline term::KeyPair Char(char ch) {
  return {static_cast<std::uint8_t>(ch), 0};
}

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

// The attributes of a rectangle, one letter each by the legend; '?' when missing.
inline std::vector<std::string> AttrPicture(
    const term::ScreenModel& model, int top, int left, int bottom, int right,
    std::initializer_list<std::pair<std::uint8_t, char>> legend) {
  return zek_test::AttrRows(model, top, left, bottom, right, legend);
}

// Covers the screen with cells that differ in character and attribute, so a
// restore that misses or shifts any cell shows.
inline void FillWithPattern() {
  for (int i = 0; i < term::kCells; ++i)
    console::WriteText(std::string(1, static_cast<char>('A' + i % 26)), i / term::kCols + 1,
                       i % term::kCols + 1, static_cast<std::uint8_t>(i * 7 % 256));
}

}  // namespace dialogs_test
