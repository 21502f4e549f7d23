// The idle screen saver: random points on the graphics screen drifting upward,
// now and then a small sign with the program's name rising from the bottom.
#include <random>
#include <string>

#include "common/console/Effects.h"
#include "common/console/console.h"

namespace console {

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}

// Seeded from the time of day, with the tick count for the part below a second.
void SeedFromTimeOfDay() {
  const term::TimeOfDay now = TimeOfDay();
  const auto secondOfDay =
      static_cast<std::uint32_t>(now.hour * 3600 + now.minute * 60 + now.second);
  Generator().seed(secondOfDay * 19u + static_cast<std::uint32_t>(TickCount()));
}

double NextFromGenerator() {
  return static_cast<double>(Generator()() >> 8) / static_cast<double>(1u << 24);
}

// One step of the sign: a line printed at the bottom, which lifts the screen.
void SignLine(int row, int col, std::string_view text) {
  Locate(row, col);
  PrintLine(text);
  Pause(2);
}

void SignSequence() {
  const std::string rule(40, '_');
  SignLine(24, 20, "^");
  SignLine(24, 19, "/ \\");
  PrintLine();
  Pause(2);
  SignLine(24, 1, rule);
  SignLine(24, 17, "ZEKVIEW");
  SignLine(24, 1, rule);
}

bool KeyWaiting() {
  const KeyPair key = PollKey();
  return key.ascii != 0 || key.scan != 0;
}

}  // namespace

void ScreenSaver() {
  ScreenSaver(SaverRandom{SeedFromTimeOfDay, NextFromGenerator});
}

void ScreenSaver(const SaverRandom& random) {
  SetGraphicsMode();
  ClearScreen();
  random.seed();
  for (;;) {
    if (KeyWaiting()) return;
    if (random.next() * 256 > 255) {
      SignSequence();
      random.seed();
      continue;
    }
    for (int i = 0; i < 4; ++i) {
      for (int colour : {2, 1, 3}) {
        const int x = static_cast<int>(320 * random.next());
        const int y = static_cast<int>(190 * random.next());
        PlotPoint(x, y, colour);
      }
    }
    Locate(25, 1);
    PrintLine();
    Pause(2);
  }
}

}  // namespace console
