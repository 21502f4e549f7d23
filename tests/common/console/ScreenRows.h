// Rows of the headless screen for the widget tests' checks of a row or two: text
// rows (box and block glyphs shown as their Unicode look-alikes) and attribute rows
// spelled with a legend of one letter per attribute. Whole screens are golden files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/console/console.h"
#include "tests/support/ScreenRows.h"

namespace screenrows {

inline std::vector<std::string> TextRows(int top, int left, int bottom, int right) {
  return zek_test::TextRows(console::Screen(), top, left, bottom, right);
}

inline std::vector<std::string> AttrRows(
    int top, int left, int bottom, int right,
    std::initializer_list<std::pair<std::uint8_t, char>> legend) {
  return zek_test::AttrRows(console::Screen(), top, left, bottom, right, legend);
}

// Covers the screen with dots in attribute 7, so every cell a widget touches shows.
inline void FillWithDots() {
  for (int row = 1; row <= term::kRows; ++row) console::WriteText(std::string(80, '.'), row, 1, 7);
}

}  // namespace screenrows
