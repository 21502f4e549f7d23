// The rate of the clock tick: the PC timer's 18.2 a second, or what
// ZEK_TICK_RATE asks for so that tests and demos run the same pauses faster.
#pragma once

namespace term {

constexpr double kPcTicksPerSecond = 18.2;
// The waits poll every 2 ms, so a faster tick gains nothing; up to this rate the tick
// count of any run stays a whole 64-bit number.
constexpr double kMaxTicksPerSecond = 1e6;

// The rate text gives when it is a positive number up to kMaxTicksPerSecond (as "18.2"
// or "200"), else the PC's rate; text may be null (the variable is unset).
double TickRateFrom(const char* text);

}  // namespace term
