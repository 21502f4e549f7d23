// Reading ZEK_TICK_RATE's value.
#include "platform/terminal/TickRate.h"

#include <cerrno>
#include <cstdlib>

namespace term {

// Lets strtod read the text and falls back to the PC's rate when the result can't be used.
double TickRateFrom(const char* text) {
  if (text == nullptr || *text == '\0') return kPcTicksPerSecond;
  char* end = nullptr;
  errno = 0;
  const double rate = std::strtod(text, &end);
  // The negated range test refuses NaN too, and "200x" is refused because end stops at the x.
  if (errno != 0 || *end != '\0' || !(rate > 0 && rate <= kMaxTicksPerSecond))
    return kPcTicksPerSecond;
  return rate;
}

}  // namespace term
