// The state of the progress figure and of the merge loop's idle display: kept in the
// session record with the other timers, so the batches started from the key table and
// the idle displays share one redraw counter.
#pragma once

#include <cstdint>

namespace viewer {

struct ProgressState {
  // 0 at start, +1 a redraw, back to 0 after passing 120: the first 61 redraws of a
  // cycle have a dark grey background, the next 60 a black one.
  int RedrawCounter = 0;
  // 1 while the merge idle display waits for its key.
  int IdleDisplay = 0;
  bool armed = false;            // the 5-second event
  std::uint64_t lastFigure = 0;  // tick of the arming or of the last figure
};

}  // namespace viewer
