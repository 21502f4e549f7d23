// The progress figure's cycle and shape, its 5-second event and the merge loop's idle
// display after 600 seconds, all in virtual time.
#include <gtest/gtest.h>

#include <algorithm>

#include "output/progress/MergeIdleDisplay.h"
#include "output/progress/ProgressFigure.h"
#include "tests/viewer/SessionRun.h"

namespace output_test {
using namespace viewer_test;
namespace {

using viewer::Next;

// Random numbers from a fixed list, over and over; seeding counts the figures.
struct ListedRandom {
  static inline std::vector<double> values;
  static inline std::size_t next = 0;
  static inline int seeds = 0;
  static void Seed() { ++seeds; }
  static double Next() { return values[next++ % values.size()]; }
  static output::FigureRandom Use(std::vector<double> list) {
    values = std::move(list);
    next = 0;
    seeds = 0;
    return {&Seed, &Next};
  }
};

class ProgressTest : public SessionRunTest {};

TEST_F(ProgressTest, FirstSixtyOneRedrawsAreDarkGreyTheNextSixtyBlack) {
  Start();
  output::ProgressState progress;
  const output::FigureRandom random = ListedRandom::Use({0.5});
  for (int redraw = 1; redraw <= 250; ++redraw) {
    output::DrawProgressFigure(progress, random);
    const int inCycle = (redraw - 1) % 121 + 1;
    EXPECT_EQ(console::Screen().background, inCycle <= 61 ? 8 : 0) << redraw;
    EXPECT_EQ(console::Screen().palette, 1);
  }
  EXPECT_EQ(ListedRandom::seeds, 250);
}

TEST_F(ProgressTest, EachFigureIsClosedAndTheLastIsDrawnInColourThree) {
  Start();
  output::ProgressState progress;
  // Every figure: a count fraction below 0.2 (three points), then the points
  // (16, 20), (160, 20) and (160, 100), as fractions of 319 and 199.
  const double x16 = 16.5 / 319, x160 = 160.5 / 319, y20 = 20.5 / 199, y100 = 100.5 / 199;
  output::DrawProgressFigure(progress, ListedRandom::Use({0.1, x16, y20, x160, y20, x160, y100}));
  auto pixel = [](int x, int y) { return console::Screen().pixels[y * 320 + x]; };
  EXPECT_EQ(ListedRandom::next, 21u);  // three figures of 1 + 2 x 3 numbers
  for (auto [x, y] : {std::pair{16, 20},
                      {160, 20},
                      {160, 100},  // the points
                      {88, 20},
                      {160, 60},    // first and second edge
                      {88, 60}}) {  // the edge that closes it
    EXPECT_EQ(pixel(x, y), 3) << x << "," << y;
  }
  EXPECT_EQ(pixel(140, 40), 0);  // inside the figure
}

TEST_F(ProgressTest, FigureEveryFiveSecondsWhileArmedNoneInAShortBatch) {
  Start();
  output::ProgressState progress;
  output::ArmProgress(progress);
  console::Pause(90);
  EXPECT_FALSE(output::ProgressBetweenSteps(progress));  // a batch of under 5 seconds
  console::Pause(1);
  EXPECT_TRUE(output::ProgressBetweenSteps(progress));
  EXPECT_TRUE(console::InGraphicsMode());
  EXPECT_FALSE(output::ProgressBetweenSteps(progress));
  console::Pause(91);
  EXPECT_TRUE(output::ProgressBetweenSteps(progress));
  EXPECT_EQ(progress.RedrawCounter, 2);
  output::DisarmProgress(progress);
  console::Pause(200);
  EXPECT_FALSE(output::ProgressBetweenSteps(progress));
}

// The merge loop waits 600 seconds for a key, then the display takes over until the
// key comes 300 ticks later: three figures meanwhile, and the key is used up.
TEST_F(ProgressTest, MergeIdleDisplayAfterSixHundredSecondsUntilAKey) {
  Start({{Char('x'), output::kMergeIdleTicks + 300}, {Char('y')}});
  PatternScreen();
  output::ProgressState progress;
  EXPECT_EQ(console::WaitKeyPairFor(output::kMergeIdleTicks), term::KeyPair{});
  EXPECT_GE(console::TickCount(), output::kMergeIdleTicks);

  EXPECT_EQ(output::MergeIdleDisplay(session_, progress), Next::WaitKey);
  EXPECT_EQ(progress.RedrawCounter, 3);
  EXPECT_FALSE(progress.IdleDisplay);
  EXPECT_FALSE(progress.armed);
  EXPECT_FALSE(console::InGraphicsMode());
  EXPECT_EQ(console::Screen().cells, pattern_);
  EXPECT_EQ(console::KeysRead(), 1u);
  EXPECT_EQ(console::WaitKeyPair().ascii, 'y');  // 'x' only ended the display
}

TEST_F(ProgressTest, MergeIdleDisplayAlreadyShowingKeepsTheScreenItSaved) {
  Start({{Char('x'), 10}});
  PatternScreen();
  session_.state.ScreenSaveA = console::Screen().cells;
  console::SetGraphicsMode();
  output::ProgressState progress;
  progress.IdleDisplay = true;
  EXPECT_EQ(output::MergeIdleDisplay(session_, progress), Next::WaitKey);
  EXPECT_EQ(console::Screen().cells, pattern_);
  EXPECT_FALSE(progress.IdleDisplay);
}

}  // namespace
}  // namespace output_test
