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

// One row of the text screen as its raw codes, all 80 columns.
inline std::string RowText(const term::ScreenModel& model, int row) {
  std::string text;
  for (int col = 1; col <= term::kCols; ++col)
    text += static_cast<char>(CellOf(model, row, col).ch);
  return text;
}

// A run of one row of the graphics screen's 40-column text grid as raw codes, its
// transparent cells as blanks.
inline std::string GraphicsRow(const term::ScreenModel& model, int row, int col = 1,
                               int width = term::kGraphicsCols) {
  std::string text;
  for (int c = col; c < col + width; ++c) {
    const std::uint8_t ch =
        model.graphicsText[static_cast<std::size_t>((row - 1) * term::kGraphicsCols + c - 1)].ch;
    text += ch == 0 ? ' ' : static_cast<char>(ch);
  }
  return text;
}

// The text padded with blanks (or cut) to the width of a row.
inline std::string Padded(std::string text, std::size_t width = term::kCols) {
  text.resize(width, ' ');
  return text;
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
