// The title picture: palette 1, so colour 1 is cyan, 2 magenta and 3 white on a
// black background. Everything sits above pixel row 152 (text row 20).
#include "tools/images/PixelCanvas.h"
#include "tools/images/ShippedScreens.h"

namespace images {

namespace {

constexpr std::uint8_t kCyan = 1;
constexpr std::uint8_t kMagenta = 2;
constexpr std::uint8_t kWhite = 3;
constexpr std::uint8_t kBlack = 0;

// The name: white letters with a magenta shadow, between two rules.
void DrawTitle(PixelPicture& picture) {
  FillRect(picture, 8, 4, 304, 4, kMagenta);
  BlockText(picture, 12, 20, 8, 8, 4, "ZEKVIEW", kMagenta);
  BlockText(picture, 8, 16, 8, 8, 4, "ZEKVIEW", kWhite);
  FillRect(picture, 8, 64, 304, 4, kCyan);
}

// A terminal with a few lines of text on its screen.
void DrawTerminal(PixelPicture& picture) {
  FrameRect(picture, 16, 76, 80, 52, kWhite);
  FillRect(picture, 20, 80, 72, 44, kCyan);
  FillRect(picture, 28, 88, 40, 4, kBlack);
  FillRect(picture, 28, 96, 52, 4, kBlack);
  FillRect(picture, 28, 104, 32, 4, kBlack);
  FillRect(picture, 28, 112, 44, 4, kBlack);
  FillRect(picture, 48, 128, 16, 8, kWhite);
  FillRect(picture, 32, 136, 48, 4, kWhite);
}

// The modem's signal on the phone line from the terminal to the letters.
void DrawPhoneLine(PixelPicture& picture) {
  constexpr int kPoints[][2] = {{100, 100}, {116, 88}, {132, 112}, {148, 88},
                                {164, 112}, {180, 88}, {196, 112}, {208, 100}};
  for (std::size_t i = 1; i < std::size(kPoints); ++i)
    BlockLine(picture, kPoints[i - 1][0], kPoints[i - 1][1], kPoints[i][0], kPoints[i][1],
              kMagenta);
}

// Three letters stacked from the back; the front one shows its flap.
void DrawLetters(PixelPicture& picture) {
  FillRect(picture, 236, 76, 72, 44, kCyan);
  FillRect(picture, 224, 84, 72, 44, kMagenta);
  FillRect(picture, 212, 92, 72, 44, kWhite);
  BlockLine(picture, 212, 92, 244, 116, kMagenta);
  BlockLine(picture, 280, 92, 248, 116, kMagenta);
}

}  // namespace

PixelPicture DrawTitlePicture() {
  PixelPicture picture{};
  DrawTitle(picture);
  DrawTerminal(picture);
  DrawPhoneLine(picture);
  DrawLetters(picture);
  FillRect(picture, 8, 144, 304, 4, kMagenta);
  return picture;
}

}  // namespace images
