// Drawing on an 80 x 25 text screen held in memory: text, filled rectangles and
// framed boxes of code-page-437 glyphs. Rows and columns count from 1; anything
// that would fall outside the screen is a layout fault and throws.
#pragma once

#include <cstdint>
#include <string_view>

#include "tools/images/ScreenImage.h"

namespace images {

// Code-page-437 glyphs the shipped screens use.
namespace glyph {
constexpr std::uint8_t kLightShade = 176;
constexpr std::uint8_t kFullBlock = 219;
constexpr std::uint8_t kSingleVertical = 179;
constexpr std::uint8_t kSingleHorizontal = 196;
constexpr std::uint8_t kSingleUp = 193;           // single lines left, right and up
constexpr std::uint8_t kDoubleRightSingle = 199;  // double vertical, single line right
constexpr std::uint8_t kDoubleLeftSingle = 182;   // double vertical, single line left
constexpr std::uint8_t kDoubleLeftEnd = 181;      // double horizontal ending on a single bar
}  // namespace glyph

struct BoxGlyphs {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr BoxGlyphs kDoubleBox{201, 187, 200, 188, 205, 186};
constexpr BoxGlyphs kSingleBox{218, 191, 192, 217, 196, 179};

// The attribute byte of foreground fg (0-15) on background bg (0-7).
constexpr std::uint8_t Attr(int fg, int bg) {
  return static_cast<std::uint8_t>(fg | (bg << 4));
}

TextScreen BlankScreen(std::uint8_t attr);
void FillCells(TextScreen& screen, int top, int left, int bottom, int right, std::uint8_t ch,
               std::uint8_t attr);
void PutGlyph(TextScreen& screen, int row, int col, std::uint8_t ch, std::uint8_t attr);
void PutText(TextScreen& screen, int row, int col, std::string_view text, std::uint8_t attr);
// Writes text centred between columns left and right on one row.
void PutCentred(TextScreen& screen, int row, int left, int right, std::string_view text,
                std::uint8_t attr);
void DrawBox(TextScreen& screen, int top, int left, int bottom, int right, const BoxGlyphs& box,
             std::uint8_t attr);

}  // namespace images
