// The points of a straight line on a grid, for the console's line drawing and the
// image generator's block lines alike.
#pragma once

#include <cstdlib>

namespace term {

// Calls plot(x, y) for every point of the line from (x1, y1) to (x2, y2), both ends
// included, in order from the first: each step moves one unit along x, y or both, so
// the line has neither gaps nor doubled points.
template <typename Plot>
void ForEachLinePoint(int x1, int y1, int x2, int y2, Plot plot) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    plot(x1, y1);
    if (x1 == x2 && y1 == y2) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

}  // namespace term
