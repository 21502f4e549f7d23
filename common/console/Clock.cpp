// The on-screen clock. It runs from the console's tick handler, which the waits
// and key polls call between the program's steps, and writes its cells directly.
#include "common/console/Clock.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/console/ConsoleState.h"

namespace console {

namespace {

using detail::ClockSettings;
using detail::ClockState;

ClockState& Clock() {
  return detail::State().clock;
}

int Width(const ClockSettings& s) {
  if (s.hours24) return s.seconds ? 8 : 5;
  return s.seconds ? 10 : 7;
}

void Update(std::uint64_t ticks) {
  ClockState& c = Clock();
  c.countdown -= static_cast<long>(ticks - c.lastTicks);
  c.lastTicks = ticks;
  // A skipped update stays due, so the clock comes back at the next tick.
  if (c.countdown > 0 || c.holds > 0 || InGraphicsMode()) return;
  WriteText(ClockText(c.settings.hours24, c.settings.seconds, TimeOfDay()), c.row, c.col,
            c.settings.attr, 0, c.settings.fast);
  c.countdown = c.settings.interval;
}

}  // namespace

std::string ClockText(bool hours24, bool seconds, term::TimeOfDay time) {
  int hour = time.hour;
  const char* suffix = "";
  if (!hours24) {
    suffix = hour < 12 ? "am" : "pm";
    hour %= 12;
    if (hour == 0) hour = 12;
  }
  char text[16];
  if (seconds)
    std::snprintf(text, sizeof text, "%2d:%02d:%02d%s", hour, time.minute, time.second, suffix);
  else
    std::snprintf(text, sizeof text, "%2d:%02d%s", hour, time.minute, suffix);
  return text;
}

void ClockSetup(int hours24, int seconds, int interval, int row, int col, std::uint8_t attr,
                bool fast) {
  ClockSettings& s = Clock().settings;
  s.hours24 = hours24 != 0;
  s.seconds = seconds != 0;
  s.interval = interval <= 0 ? 9 : std::min(interval, 255);
  s.row = row;
  s.col = col;
  s.attr = attr;
  s.fast = fast;
}

void ClockShow(int on) {
  ClockState& c = Clock();
  if (on != 0) {
    if (c.running) return;
    const ClockSettings& s = c.settings;
    // Row 0 would lie above the screen; it means row 1, as with both at 0.
    c.row = s.row == 0 ? 1 : s.row;
    c.col = s.col == 0 ? term::kCols - Width(s) : s.col;
    c.countdown = 1;
    c.lastTicks = TickCount();
    c.running = true;
    SetTickHandler(Update);
    return;
  }
  if (!c.running) return;
  c.running = false;
  SetTickHandler(nullptr);
  WriteText(std::string(static_cast<std::size_t>(Width(c.settings)), ' '), c.row, c.col,
            c.settings.attr, 0, c.settings.fast);
}

bool ClockRunning() {
  return Clock().running;
}

void ClockHold() {
  ++Clock().holds;
}

void ClockRelease() {
  ClockState& c = Clock();
  if (c.holds > 0) --c.holds;
}

}  // namespace console
