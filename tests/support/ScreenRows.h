// A rectangle of a screen model as text rows (every code shown as its code-page-437
// glyph) and as attribute rows spelled with a legend of one letter per attribute,
// for checks of a row or two; whole screens are golden files (GoldenScreen.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/Cp437.h"
#include "platform/terminal/ScreenModel.h"

namespace zek_test {

inline term::Cell CellOf(const term::ScreenModel& model, int row, int col) {
  return model.cells[static_cast<std::size_t>((row - 1) * term::kCols + (col - 1))];
}

inline std::string Glyph(std::uint8_t ch) {
  std::string text;
  term::AppendUtf8(text, term::Cp437ToUnicode(ch));
  return text;
}

inline std::vector<std::string> TextRows(const term::ScreenModel& model, int top, int left,
                                         int bottom, int right) {
  std::vector<std::string> rows;
  for (int row = top; row <= bottom; ++row) {
    std::string text;
    for (int col = left; col <= right; ++col) text += Glyph(CellOf(model, row, col).ch);
    rows.push_back(text);
  }
  return rows;
}

// Attributes missing from the legend show as '?'.
inline std::vector<std::string> AttrRows(
    const term::ScreenModel& model, int top, int left, int bottom, int right,
    std::initializer_list<std::pair<std::uint8_t, char>> legend) {
  std::vector<std::string> rows;
  for (int row = top; row <= bottom; ++row) {
    std::string text;
    for (int col = left; col <= right; ++col) {
      char shown = '?';
      for (const auto& [attr, letter] : legend)
        if (attr == CellOf(model, row, col).attr) shown = letter;
      text += shown;
    }
    rows.push_back(text);
  }
  return rows;
}

}  // namespace zek_test
