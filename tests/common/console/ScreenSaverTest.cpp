// The idle screen saver with a scripted random source: points drift up, the sign
// sequence runs to its end, and a key ends the saver (and is used up).
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "common/console/Effects.h"
#include "common/console/console.h"
#include "tests/common/console/KeyScript.h"
#include "tests/support/ScreenRows.h"

namespace {

using namespace console;

std::deque<double> randoms;
int seeds = 0;
int draws = 0;
void CountSeed() {
  ++seeds;
}
double NextRandom() {
  ++draws;
  if (randoms.empty()) return 0.5;
  const double r = randoms.front();
  randoms.pop_front();
  return r;
}
const SaverRandom kScripted{CountSeed, NextRandom};

using zek_test::GraphicsRow;

// Keys 'a' after delay ticks and 'b' long after: only 'a' may be taken by the saver.
void StartWithKeyAfter(std::uint64_t delay) {
  term::HeadlessOptions options;
  options.keys.push_back({keyscript::Char('a'), delay});
  options.keys.push_back({keyscript::Char('b'), 100000});
  StartHeadless(std::move(options));
  randoms.clear();
  seeds = 0;
  draws = 0;
}

TEST(ScreenSaver, KeyEndsTheSaverAndIsUsedUp) {
  StartWithKeyAfter(20);
  WriteText("text", 1, 1, 7);
  ScreenSaver(kScripted);
  EXPECT_TRUE(InGraphicsMode());
  EXPECT_EQ(seeds, 1);
  EXPECT_GE(TickCount(), 20u);
  EXPECT_LE(TickCount(), 24u) << "the key is seen at the next round";
  // Each round draws the guard number and two per point for twelve points.
  EXPECT_EQ(draws % 25, 0);
  EXPECT_GT(draws, 0);
  EXPECT_EQ(PollKey(), (KeyPair{})) << "'a' was used up and 'b' is not due";
  End();
}

TEST(ScreenSaver, PointsAreDrawnAndScrollUp) {
  StartWithKeyAfter(3);
  // One round: the guard, then x and y for twelve points, all at the same spot.
  randoms = {0.0};
  for (int i = 0; i < 24; ++i) randoms.push_back(0.5);
  ScreenSaver(kScripted);
  // The points were plotted at (160, 95) in colour 3 last, then the screen rose 8 pixels
  // per round.
  const int rounds = draws / 25;
  ASSERT_GE(rounds, 1);
  EXPECT_EQ(Screen().pixels[static_cast<std::size_t>((95 - 8 * rounds) * 320 + 160)], 3);
  End();
}

TEST(ScreenSaver, SignSequenceRunsToItsEndBeforeAKeyIsSeen) {
  StartWithKeyAfter(3);
  randoms = {0.999};
  ScreenSaver(kScripted);
  EXPECT_EQ(draws, 1) << "after the sign the key is found before another round";
  EXPECT_EQ(seeds, 2) << "the generator is seeded again after the sign";
  EXPECT_GE(TickCount(), 12u) << "six steps of two ticks";
  // The sign rose as it was printed: every print ended its line at the bottom.
  EXPECT_EQ(GraphicsRow(Screen(), 18, 19, 3), " ^ ");
  EXPECT_EQ(GraphicsRow(Screen(), 19, 19, 3), "/ \\");
  EXPECT_EQ(GraphicsRow(Screen(), 20, 1, 40), std::string(40, ' '));
  EXPECT_EQ(GraphicsRow(Screen(), 21, 1, 40), std::string(40, '_'));
  EXPECT_EQ(GraphicsRow(Screen(), 22, 17, 7), "ZEKVIEW");
  EXPECT_EQ(GraphicsRow(Screen(), 23, 1, 40), std::string(40, '_'));
  EXPECT_EQ(PollKey(), (KeyPair{}));
  End();
}

}  // namespace
