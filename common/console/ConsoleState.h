// The console's program-wide state, shared by the files that implement console.h.
#pragma once

#include <deque>
#include <memory>

#include "common/console/console.h"

namespace console::detail {

// The on-screen clock: its settings from ClockSetup and whether it runs. It lives in
// the console's state, so a console started anew has a stopped clock.
struct ClockSettings {
  bool hours24 = false;
  bool seconds = false;
  int interval = 9;
  int row = 1;
  int col = 0;
  std::uint8_t attr = 7;
  bool fast = true;
};

struct ClockState {
  ClockSettings settings;
  bool running = false;
  int row = 1;  // the position fixed at start
  int col = 1;
  long countdown = 0;
  std::uint64_t lastTicks = 0;
  int holds = 0;  // effects in progress that keep the clock off the screen
};

struct ConsoleState {
  std::unique_ptr<term::Backend> backend;
  term::ScreenModel model;
  bool dirty = true;  // the model changed since it was last presented
  int foreground = 7;
  int background = 0;
  int windowTop = 1;
  int windowBottom = 24;
  bool wrapPending = false;  // the last column was written; the next character wraps
  std::deque<KeyPair> keys;
  std::uint64_t keysRead = 0;  // keys handed out by PollKey
  TickHandler tickHandler = nullptr;
  ClockState clock;
  // RetraceDelay's period: the display's time for 25 scan lines, about 1.6 ms, shortened
  // on a terminal whose clock ZEK_TICK_RATE speeds up as every pause is.
  std::uint64_t retracePeriodMicros = 1600;
};

ConsoleState& State();
// The state with a backend: a console used before Start() runs headless without keys.
ConsoleState& Live();
inline term::ScreenModel& Model() {
  ConsoleState& s = State();
  s.dirty = true;
  return s.model;
}
inline int CellIndex(int row, int col) {
  return (row - 1) * term::kCols + (col - 1);
}
// Lets a moment pass: presents changes, runs the tick handler, sleeps briefly.
void Idle(std::uint64_t microseconds);

}  // namespace console::detail
