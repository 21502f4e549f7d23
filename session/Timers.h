// The timed events of a session that outlive one key wait: the 5-second progress
// event of the batches and of the merge loop's idle display, and the figure's cycle.
#pragma once

#include <cstdint>

namespace viewer {

// Lives as long as the session (a full restart starts a fresh one).
struct ProgressState {
  // 0 at start, +1 a redraw, back to 0 after passing 120: the first 61 redraws of a
  // cycle have a dark grey background, the next 60 a black one.
  int RedrawCounter = 0;
  // While the merge idle display waits for its key.
  bool IdleDisplay = false;
  bool armed = false;            // the 5-second event
  std::uint64_t lastFigure = 0;  // tick of the arming or of the last figure
};

}  // namespace viewer
