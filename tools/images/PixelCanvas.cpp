// Pixel drawing on the block grid of the title picture.
#include "tools/images/PixelCanvas.h"

#include <stdexcept>
#include <string>

#include "platform/terminal/LinePoints.h"
#include "tools/images/BlockFont.h"

namespace images {

namespace {

void CheckOnGrid(int value) {
  // The remainder of a negative multiple of 4 is also 0, so this tests the grid only; FillRect
  // tests the range.
  if (value % kBlock != 0)
    throw std::logic_error(std::to_string(value) + " is off the picture's 4-pixel grid");
}

void FillBlock(PixelPicture& picture, int blockX, int blockY, std::uint8_t colour) {
  FillRect(picture, blockX * kBlock, blockY * kBlock, kBlock, kBlock, colour);
}

}  // namespace

void FillRect(PixelPicture& picture, int x, int y, int w, int h, std::uint8_t colour) {
  for (const int value : {x, y, w, h}) CheckOnGrid(value);
  // Both checks come before the first pixel is stored, so a rejected rectangle leaves the picture
  // untouched. A zero width or height passes and paints nothing.
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > term::kPixelWidth || y + h > term::kPixelHeight)
    throw std::logic_error("rectangle at " + std::to_string(x) + "," + std::to_string(y) +
                           " leaves the picture");
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) picture[row * term::kPixelWidth + col] = colour & 3;
}

void FrameRect(PixelPicture& picture, int x, int y, int w, int h, std::uint8_t colour) {
  FillRect(picture, x, y, w, kBlock, colour);
  // With y 76 and h 52 the lower bar starts at 124 and ends level with the rectangle. The bars
  // overlap at the corners, harmlessly, being one colour.
  FillRect(picture, x, y + h - kBlock, w, kBlock, colour);
  FillRect(picture, x, y, kBlock, h, colour);
  FillRect(picture, x + w - kBlock, y, kBlock, h, colour);
}

void BlockLine(PixelPicture& picture, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // Checked before the division, which would otherwise round 102 down to block 25 and hide the
  // misplaced point.
  for (const int value : {x1, y1, x2, y2}) CheckOnGrid(value);
  term::ForEachLinePoint(x1 / kBlock, y1 / kBlock, x2 / kBlock, y2 / kBlock,
                         [&](int bx, int by) { FillBlock(picture, bx, by, colour); });
}

void BlockText(PixelPicture& picture, int x, int y, int dotWidth, int dotHeight, int gap,
               std::string_view text, std::uint8_t colour) {
  for (const char letter : text) {
    for (int row = 0; row < kGlyphHeight; ++row)
      for (int col = 0; col < kGlyphWidth; ++col)
        if (GlyphDot(letter, row, col))
          FillRect(picture, x + col * dotWidth, y + row * dotHeight, dotWidth, dotHeight, colour);
    // Dots 8 wide with a gap of 4 give a step of 44, so seven letters from x 8 put the last at
    // 272, ending at 312.
    x += kGlyphWidth * dotWidth + gap;
  }
}

}  // namespace images
