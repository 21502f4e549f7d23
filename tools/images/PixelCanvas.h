// Drawing on the 320 x 200 four-colour picture held in memory. The picture is
// also shown on terminals as blocks of 4 x 4 pixels, so shapes are placed on
// that block grid: every coordinate and size here must be a multiple of 4, and
// anything off the grid or outside the picture is a layout fault and throws.
#pragma once

#include <cstdint>
#include <string_view>

#include "tools/images/ScreenImage.h"

namespace images {

constexpr int kBlock = 4;

// Fills the rectangle of width w and height h whose top-left pixel is (x, y).
void FillRect(PixelPicture& picture, int x, int y, int w, int h, std::uint8_t colour);
// The outline of that rectangle, one block thick.
void FrameRect(PixelPicture& picture, int x, int y, int w, int h, std::uint8_t colour);
// A line one block thick from the block at (x1, y1) to the block at (x2, y2).
void BlockLine(PixelPicture& picture, int x1, int y1, int x2, int y2, std::uint8_t colour);
// Text in the block font, each dot dotWidth x dotHeight pixels and gap pixels
// between letters; (x, y) is the top-left pixel of the first letter.
void BlockText(PixelPicture& picture, int x, int y, int dotWidth, int dotHeight, int gap,
               std::string_view text, std::uint8_t colour);

}  // namespace images
