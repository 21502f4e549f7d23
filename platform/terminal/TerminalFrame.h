// What the 80 x 25 terminal cells should show for a screen model: a glyph and
// DOS colours per cell, with the display offset applied and the graphics
// picture turned into half blocks. Pure; the terminal backend draws it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/terminal/ScreenModel.h"

namespace term {

struct TermCell {
  char32_t glyph = U' ';
  std::uint8_t fg = 7;  // DOS colour 0-15
  std::uint8_t bg = 0;  // DOS colour 0-15 (text cells only use 0-7)
  bool blink = false;
  bool operator==(const TermCell&) const = default;
};

using TermFrame = std::array<TermCell, kCells>;

// The upper half block: foreground paints the upper half, background the lower.
constexpr char32_t kUpperHalfBlock = U'\u2580';

// The DOS colour a graphics colour 0-3 stands for: 0 the background, 1-3 the palette's.
std::uint8_t GraphicsColour(const ScreenModel& model, int colour);

// The colour a 4 x 4 block of pixels from (x, y) is shown in: the most frequent
// colour other than 0 when the block has one (so points and thin lines stay), else 0.
int DominantGraphicsColour(const ScreenModel& model, int x, int y);

TermFrame ComposeFrame(const ScreenModel& model);

}  // namespace term
