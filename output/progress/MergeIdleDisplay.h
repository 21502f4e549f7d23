// The idle display of the merge key loop: after 600 seconds without a key the screen
// gives way to the progress figure, redrawn every 5 seconds until a key is pressed.
#pragma once

#include <cstdint>

#include "output/progress/ProgressFigure.h"
#include "session/Flow.h"
#include "session/Session.h"

namespace output {

// 600 seconds of clock ticks: the merge loop's idle timer.
inline constexpr std::uint64_t kMergeIdleTicks = 10920;

// Saves the screen in ScreenSaveA and switches to the graphics screen (unless the
// display already shows), waits for a key with a figure every 5 seconds, then gives the
// text screen back as it was. The key only ends the display: it is used up. Returns
// WaitKey, which hands over to the merge loop again while merge mode lasts.
viewer::Next MergeIdleDisplay(viewer::Session& session, ProgressState& progress);

}  // namespace output
