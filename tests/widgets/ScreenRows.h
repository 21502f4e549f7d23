// Small golden screens for the widget tests: a rectangle of the headless screen as
// text rows (box and block glyphs shown as their Unicode look-alikes) and as
// attribute rows spelled with a legend of one letter per attribute.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/console/console.h"

namespace screenrows {

inline std::string Glyph(std::uint8_t ch) {
  static const std::pair<std::uint8_t, const char*> kGlyphs[] = {
      {176, "░"}, {179, "│"}, {181, "╡"}, {182, "╢"}, {183, "╖"}, {184, "╕"},
      {186, "║"}, {187, "╗"}, {188, "╝"}, {189, "╜"}, {190, "╛"}, {191, "┐"},
      {192, "└"}, {196, "─"}, {198, "╞"}, {199, "╟"}, {200, "╚"}, {201, "╔"},
      {205, "═"}, {211, "╙"}, {212, "╘"}, {213, "╒"}, {214, "╓"}, {217, "┘"},
      {218, "┌"}, {220, "▄"}, {221, "▌"}, {222, "▐"}, {223, "▀"}, {254, "■"}};
  for (const auto& [code, text] : kGlyphs)
    if (code == ch) return text;
  if (ch >= 32 && ch < 127) return std::string(1, static_cast<char>(ch));
  return "?";
}

inline std::vector<std::string> TextRows(int top, int left, int bottom, int right) {
  std::vector<std::string> rows;
  for (int row = top; row <= bottom; ++row) {
    std::string text;
    for (int col = left; col <= right; ++col) text += Glyph(console::CellAt(row, col).ch);
    rows.push_back(text);
  }
  return rows;
}

// Attributes missing from the legend show as '?'.
inline std::vector<std::string> AttrRows(
    int top, int left, int bottom, int right,
    std::initializer_list<std::pair<std::uint8_t, char>> legend) {
  std::vector<std::string> rows;
  for (int row = top; row <= bottom; ++row) {
    std::string text;
    for (int col = left; col <= right; ++col) {
      char shown = '?';
      for (const auto& [attr, letter] : legend)
        if (attr == console::CellAt(row, col).attr) shown = letter;
      text += shown;
    }
    rows.push_back(text);
  }
  return rows;
}

// Covers the screen with dots in attribute 7, so every cell a widget touches shows.
inline void FillWithDots() {
  for (int row = 1; row <= term::kRows; ++row) console::WriteText(std::string(80, '.'), row, 1, 7);
}

}  // namespace screenrows
