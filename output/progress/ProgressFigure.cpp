// The random line figure of the batches and its 5-second event.
#include "output/progress/ProgressFigure.h"

#include <random>

#include "common/console/console.h"

namespace output {
namespace {

using namespace console::colours;

constexpr int kBlackAfter = 60;  // a counter above it gives the black background
constexpr int kCycleEnd = 120;   // a counter above it starts the cycle again
constexpr int kPalette = 1;      // cyan, magenta, white
constexpr int kMaxPoints = 7;
constexpr int kXRange = 319;  // x from 0 to 318
constexpr int kYRange = 199;  // y from 0 to 198

std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}

// The time of day, with the tick count for the part below a second.
void SeedFromTimeOfDay() {
  const term::TimeOfDay now = console::TimeOfDay();
  const auto secondOfDay =
      static_cast<std::uint32_t>(now.hour * 3600 + now.minute * 60 + now.second);
  Generator().seed(secondOfDay * 19u + static_cast<std::uint32_t>(console::TickCount()));
}

double NextFromGenerator() {
  return static_cast<double>(Generator()() >> 8) / static_cast<double>(1u << 24);
}

struct Point {
  int x, y;
};

}  // namespace

void DrawProgressFigure(ProgressState& progress) {
  DrawProgressFigure(progress, FigureRandom{SeedFromTimeOfDay, NextFromGenerator});
}

void DrawProgressFigure(ProgressState& progress, const FigureRandom& random) {
  random.seed();
  console::SetGraphicsMode(progress.RedrawCounter > kBlackAfter ? kBlack : kDarkGrey, kPalette);
  ++progress.RedrawCounter;
  for (int colour = 1; colour <= 3; ++colour) {
    const int last = static_cast<int>(random.next() * 5) + 2;
    Point points[kMaxPoints];
    for (int i = 0; i <= last; ++i) {
      points[i].x = static_cast<int>(random.next() * kXRange);
      points[i].y = static_cast<int>(random.next() * kYRange);
    }
    // From the last point round through the first back to the last: a closed figure.
    Point from = points[last];
    for (int i = 0; i <= last; ++i) {
      console::DrawLine(from.x, from.y, points[i].x, points[i].y, colour);
      from = points[i];
    }
  }
  if (progress.RedrawCounter > kCycleEnd) progress.RedrawCounter = 0;
}

void ArmProgress(ProgressState& progress) {
  progress.armed = true;
  progress.lastFigure = console::TickCount();
}

void DisarmProgress(ProgressState& progress) {
  progress.armed = false;
}

bool ProgressBetweenSteps(ProgressState& progress) {
  if (!progress.armed || console::TickCount() - progress.lastFigure < kProgressTicks) return false;
  DrawProgressFigure(progress);
  progress.lastFigure = console::TickCount();
  return true;
}

}  // namespace output
