// The rate of the clock tick: the PC timer's 18.2 a second, or what
// ZEK_TICK_RATE asks for so that tests and demos run the same pauses faster.
#pragma once

namespace term {

constexpr double kPcTicksPerSecond = 18.2;

// The rate text gives when it is a positive number (as "18.2" or "200"),
// else the PC's rate; text may be null (the variable is unset).
double TickRateFrom(const char* text);

}  // namespace term
