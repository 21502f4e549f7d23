// The glyphs of the block font, one string of '#' and '.' per row.
#include "tools/images/BlockFont.h"

#include <array>
#include <stdexcept>
#include <string>

namespace images {

namespace {

struct Glyph {
  char letter;
  std::array<std::string_view, kGlyphHeight> rows;
};

// Every row string must have exactly kGlyphWidth characters, because GlyphDot indexes it directly.
constexpr Glyph kGlyphs[] = {
    {'E', {"#####", "#....", "####.", "#....", "#####"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "#####"}},
    {'K', {"#...#", "#..#.", "###..", "#..#.", "#...#"}},
    {'V', {"#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
    {'Z', {"#####", "...#.", "..#..", ".#...", "#####"}},
};

}  // namespace

// Callers keep row and col within 0 to 4. For 'Z' at row 1 the string is "...#.", so only col 3
// gives true.
bool GlyphDot(char letter, int row, int col) {
  for (const Glyph& glyph : kGlyphs)
    if (glyph.letter == letter) return glyph.rows[row][col] == '#';
  // Throwing makes a missing letter stop the drawing instead of leaving a gap in the name.
  throw std::logic_error(std::string("the block font has no letter ") + letter);
}

}  // namespace images
