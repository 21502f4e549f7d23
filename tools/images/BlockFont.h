// A 5 x 5 block font for the program's name, drawn big on the title picture and
// on the text backdrop. Only the letters of that name are defined.
#pragma once

#include <string_view>

namespace images {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 5;

// True when the glyph of letter has its dot at row and col (both from 0).
// Throws std::logic_error for a letter the font does not hold.
bool GlyphDot(char letter, int row, int col);

// Width of text drawn with one blank column between letters.
constexpr int BlockTextColumns(std::string_view text) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * (kGlyphWidth + 1) - 1;
}

}  // namespace images
