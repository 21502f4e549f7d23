// The backdrop of the start-up, chooser and shell screens. The programs write
// their texts over rows 8 to 18 (from column 2) and open the file picker at
// rows 9-22, columns 10-25, so that band stays plain black; the decoration
// keeps to the name above it, a letter at the right and the foot of the screen.
#include "tools/images/BlockFont.h"
#include "tools/images/ShippedScreens.h"
#include "tools/images/TextCanvas.h"

namespace images {

namespace {

constexpr std::string_view kName = "ZEKVIEW";
constexpr int kNameTop = 2;

// One letter cell per font dot; the shadow falls one cell down and right.
void DrawName(TextScreen& screen) {
  const int left = (term::kCols - BlockTextColumns(kName)) / 2 + 1;
  for (const int shift : {1, 0}) {
    const std::uint8_t ch = shift ? glyph::kLightShade : glyph::kFullBlock;
    const std::uint8_t attr = shift ? Attr(1, 0) : Attr(11, 0);
    int col = left + shift;
    for (const char letter : kName) {
      for (int row = 0; row < kGlyphHeight; ++row)
        for (int dot = 0; dot < kGlyphWidth; ++dot)
          if (GlyphDot(letter, row, dot))
            PutGlyph(screen, kNameTop + shift + row, col + dot, ch, attr);
      col += kGlyphWidth + 1;
    }
  }
}

// A closed envelope: a box with its flap drawn as a V from the top corners.
void DrawEnvelope(TextScreen& screen, int top, int left, int bottom, int right) {
  const std::uint8_t attr = Attr(9, 0);
  DrawBox(screen, top, left, bottom, right, kSingleBox, attr);
  int flapLeft = left + 1;
  int flapRight = right - 1;
  for (int row = top + 1; row < bottom && flapLeft <= flapRight; ++row) {
    if (flapLeft == flapRight) {
      PutGlyph(screen, row, flapLeft, 'V', attr);
      break;
    }
    PutGlyph(screen, row, flapLeft, '\\', attr);
    PutGlyph(screen, row, flapRight, '/', attr);
    flapLeft += 2;
    flapRight -= 2;
  }
}

}  // namespace

TextScreen DrawBackdrop() {
  TextScreen screen = BlankScreen(Attr(7, 0));
  DrawBox(screen, 1, 1, term::kRows, term::kCols, kDoubleBox, Attr(3, 0));
  DrawName(screen);
  DrawEnvelope(screen, 15, 58, 21, 76);
  PutCentred(screen, 23, 2, term::kCols - 1, "read it  -  mark it  -  search it  -  file it",
             Attr(8, 0));
  FillCells(screen, 24, 2, 24, term::kCols - 1, glyph::kLightShade, Attr(1, 0));
  return screen;
}

}  // namespace images
