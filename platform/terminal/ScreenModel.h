// The PC display as the programs see it: 25 x 80 cells of CP437 character and
// attribute, the cursor, the 320 x 200 four-colour picture with its 40-column
// text grid, and the offset into the 50-row display area. No I/O here.
#pragma once

#include <array>
#include <cstdint>

namespace term {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kCells = kRows * kCols;
constexpr int kPixelWidth = 320;
constexpr int kPixelHeight = 200;
constexpr int kGraphicsCols = 40;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

using CellPage = std::array<Cell, kCells>;

// One cell of the graphics mode's text grid; ch 0 is transparent (the picture shows).
struct GraphicsTextCell {
  std::uint8_t ch = 0;
  std::uint8_t colour = 3;  // 0-3, drawn in the palette's colour
  bool operator==(const GraphicsTextCell&) const = default;
};

struct ScreenModel {
  CellPage cells{};  // page 0, row by row
  bool graphics = false;
  std::array<std::uint8_t, kPixelWidth * kPixelHeight> pixels{};  // colour 0-3 per pixel
  std::array<GraphicsTextCell, kGraphicsCols * kRows> graphicsText{};
  int background = 0;  // DOS colour 0-15 shown for pixel colour 0
  int palette = 1;     // 0: green, red, brown; 1: cyan, magenta, white
  int cursorRow = 1;   // 1-based
  int cursorCol = 1;
  bool cursorVisible = true;
  int displayOffset = 0;  // 0-25: first shown row of the 50-row area, minus one
};

}  // namespace term
