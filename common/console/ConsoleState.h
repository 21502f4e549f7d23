// The console's program-wide state, shared by the files that implement console.h.
#pragma once

#include <deque>
#include <memory>

#include "common/console/console.h"

namespace console::detail {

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
  TickHandler tickHandler = nullptr;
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
