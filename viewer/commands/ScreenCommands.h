// The commands that cover the viewer screen and give it back unchanged: help (key "H")
// and the screen saver after eight minutes without a key.
#pragma once

#include <cstdint>

#include "output/progress/ProgressFigure.h"
#include "session/Flow.h"
#include "session/Session.h"

namespace viewer {

// 480 seconds of clock ticks: the idle timer of the viewer's key wait.
inline constexpr std::uint64_t kViewerIdleTicks = 8736;

// The help screen until a key (a blank screen when "zekhelp.001" cannot be read), then
// the viewer screen back. WaitKey.
Next ShowViewerHelp(Session& session);

// The idle timer of the key wait fired: the screen saver until a key, which it uses up,
// then the viewer screen back. When the merge loop's idle display is showing, that
// display's key wait instead. WaitKey (whose wait arms the timer again).
Next IdleHandler(Session& session, output::ProgressState& progress);

}  // namespace viewer
