// The progress figure: while a batch runs on the graphics screen, a random line figure
// is drawn anew every 5 seconds, so the user sees that the program is busy. The event
// is tested between two steps of the batch, never in the middle of one.
#pragma once

#include <cstdint>

#include "session/Timers.h"

namespace output {

// 5 seconds of clock ticks.
inline constexpr std::uint64_t kProgressTicks = 91;

using viewer::ProgressState;

// Where the figure takes its random numbers: seed() before each figure, next() gives
// values in [0, 1).
struct FigureRandom {
  void (*seed)();
  double (*next)();
};

// One redraw: the graphics screen cleared on the cycle's background, then three closed
// figures of 3 to 7 points in the drawing colours 1, 2 and 3. Random numbers are seeded
// from the time of day.
void DrawProgressFigure(ProgressState& progress);
void DrawProgressFigure(ProgressState& progress, const FigureRandom& random);

// The 5-second event: armed at the start of a batch, disarmed by the next message shown.
void ArmProgress(ProgressState& progress);
void DisarmProgress(ProgressState& progress);
// Between two steps of a batch: draws the figure when the event is armed and 5 seconds
// have passed since it was armed or last drawn. True when it drew.
bool ProgressBetweenSteps(ProgressState& progress);

}  // namespace output
