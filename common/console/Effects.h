// Animated screen transitions and the idle screen saver.
#pragma once

#include <cstdint>

#include "common/console/console.h"

namespace console {

// Blanks the screen (spaces in attr) in eight interleaved passes, about 0.5 s.
void DissolveClear(std::uint8_t attr);
// Four column bands roll away in alternate directions until the screen is blank
// in 7 on 0.
void CurtainClear();
// UNSPLIT: rolls savedScreen back in as four bands, about 0.45 s; the reverse of the curtain.
void RollInScreen(const ScreenBuffer& savedScreen, bool fast = true);
// Slides the display up out of view; page 0 keeps its contents.
void ScrollOut();
// Slides page 0 down into view over 25 ticks; the display offset ends at 0.
void ScrollIn();

// Where the screen saver takes its random numbers: seed() is called when the
// saver starts and after each sign sequence, next() gives values in [0, 1).
struct SaverRandom {
  void (*seed)();
  double (*next)();
};
// Graphics-mode star field until a key is pressed (the key is used up). Leaves the
// screen in graphics mode; the caller redraws its own screen.
void ScreenSaver();
void ScreenSaver(const SaverRandom& random);

}  // namespace console
