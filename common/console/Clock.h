// The on-screen clock: its text drawn directly into the cells every few ticks
// from the console's tick handler, never touching the cursor or the colour.
#pragma once

#include <cstdint>
#include <string>

#include "platform/terminal/Backend.h"

namespace console {

// Stores the settings for the next start; neither starts nor redraws the clock.
// hours24 0 gives 12-hour time with am/pm; seconds not 0 shows the seconds;
// interval in ticks (0 means 9, above 255 means 255); col 0 puts the clock against
// the right edge, row and col both 0 mean row 1 at the right edge.
void ClockSetup(int hours24, int seconds, int interval, int row, int col, std::uint8_t attr,
                bool fast);
// on not 0: starts the clock when it is stopped (first update at the next tick).
// 0: stops it when it runs and blanks its cells. Other calls do nothing.
void ClockShow(int on);
bool ClockRunning();

// The clock's text for a time of day in the given layout (width 5, 7, 8 or 10).
std::string ClockText(bool hours24, bool seconds, term::TimeOfDay time);

// Keeps clock updates off the screen while an effect runs; updates due meanwhile
// come at the first tick after the hold ends. Holds nest.
void ClockHold();
void ClockRelease();

}  // namespace console
