// Screen transitions on the headless console: the order of the dissolve, the
// curtain and its exact reverse, and the slide out of view and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/console/Clock.h"
#include "common/console/Effects.h"
#include "common/console/console.h"

namespace {

using namespace console;

// A screen where every cell differs from its neighbours in character and colour.
void FillPattern() {
  // One column to the right adds 1 to the letter and 5 to the attribute; one row down adds 7 and
  // 13. Cell (1, 1) is 'I' with attribute 19. No cell holds a space, so blanks found later can
  // only come from an effect.
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      const std::string ch(1, static_cast<char>('A' + (row * 7 + col) % 26));
      WriteText(ch, row, col, static_cast<std::uint8_t>(1 + (row * 13 + col * 5) % 254));
    }
}

std::vector<ScreenBuffer> snapshots;
// Runs as a tick handler and keeps a screen only if it differs from the last one, so the list
// holds steps, not ticks. The list outlives a test and must be cleared before recording.
void RecordScreen(std::uint64_t) {
  ScreenBuffer screen;
  SaveScreen(screen);
  if (snapshots.empty() || !(snapshots.back() == screen)) snapshots.push_back(screen);
}

std::vector<int> offsets;
// Like RecordScreen, this skips repeats, so the list shows each change of offset once.
void RecordOffset(std::uint64_t) {
  if (offsets.empty() || offsets.back() != DisplayOffset()) offsets.push_back(DisplayOffset());
}

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless({}, &record);
    FillPattern();
  }
  void TearDown() override {
    // The handler goes first, so it cannot run during the rest of the teardown, even when an
    // assertion ended the test early. The clock is switched off so that it does not carry over
    // into the next test.
    SetTickHandler(nullptr);
    ClockShow(0);
    End();
  }
  term::HeadlessRecord record;
};

TEST_F(EffectsTest, DissolveBlanksInPassOrderFromTheMiddleOfEachGroup) {
  // The 2000 cells fall into groups of eight, and a pass blanks one position in every group: 4,
  // 12, 20 and so on first, then 3, 11, 19. Eight passes of 250 cells cover the page.
  std::vector<int> order;
  for (int residue : {4, 3, 5, 2, 6, 1, 7, 0})
    for (int cell = residue; cell < 2000; cell += 8) order.push_back(cell);
  snapshots.clear();
  SetTickHandler(RecordScreen);
  const std::uint64_t start = TickCount();
  DissolveClear(0x17);
  SetTickHandler(nullptr);
  const std::uint64_t ticks = TickCount() - start;

  const Cell blank{' ', 0x17};
  bool sawFirstPass = false;
  for (const ScreenBuffer& screen : snapshots) {
    const auto blanked = static_cast<std::size_t>(std::count(screen.begin(), screen.end(), blank));
    // Whatever moment is looked at, the blank cells are the first ones of the order.
    for (std::size_t i = 0; i < order.size(); ++i)
      ASSERT_EQ(screen[static_cast<std::size_t>(order[i])] == blank, i < blanked)
          << "cell " << order[i] << " with " << blanked << " blank";
    // 250 blanks are exactly one complete pass.
    if (blanked == 250) sawFirstPass = true;
  }
  EXPECT_TRUE(sawFirstPass) << "the screen is shown after the first pass";
  EXPECT_GE(snapshots.size(), 8u);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(Screen().cells[static_cast<std::size_t>(i)], blank) << i;
  EXPECT_GE(ticks, 8u) << "about half a second";
  EXPECT_LE(ticks, 11u);
}

TEST_F(EffectsTest, CurtainThenUnsplitGivesTheScreenBackExactly) {
  ScreenBuffer before;
  SaveScreen(before);
  // Drawing in SetUp may already have been counted, so only the difference matters.
  const int presentsBefore = record.presents;
  CurtainClear();
  EXPECT_GE(record.presents - presentsBefore, 25) << "every step is shown";
  for (const Cell& cell : Screen().cells) ASSERT_EQ(cell, (Cell{' ', 7}));

  const std::uint64_t start = TickCount();
  RollInScreen(before);
  EXPECT_TRUE(Screen().cells == before);
  // 25 delays of 18 ms make 450 ms, about 8 ticks of 55 ms, with one tick allowed either way.
  EXPECT_GE(TickCount() - start, 7u) << "25 delays of about 18 ms";
  EXPECT_LE(TickCount() - start, 9u);
}

TEST_F(EffectsTest, UnsplitBandsComeInFromAlternateEdges) {
  ScreenBuffer before;
  SaveScreen(before);
  CurtainClear();
  snapshots.clear();
  SetTickHandler(RecordScreen);
  RollInScreen(before);
  SetTickHandler(nullptr);
  ASSERT_GE(snapshots.size(), 25u);
  // After the first step each band shows a single row. The bands at columns 1 and 41 enter from
  // below, so screen row 25 holds picture row 1; those at 21 and 80 enter from above, so row 1
  // holds picture row 25. Row 24 is still blank.
  const ScreenBuffer& first = snapshots[0];
  auto at = [](const ScreenBuffer& s, int row, int col) {
    return s[static_cast<std::size_t>((row - 1) * 80 + col - 1)];
  };
  EXPECT_EQ(at(first, 25, 1), at(before, 1, 1));
  EXPECT_EQ(at(first, 1, 21), at(before, 25, 21));
  EXPECT_EQ(at(first, 25, 41), at(before, 1, 41));
  EXPECT_EQ(at(first, 1, 80), at(before, 25, 80));
  EXPECT_EQ(at(first, 24, 1), (Cell{' ', 7}));
}

TEST_F(EffectsTest, ClockStaysOutOfTheEffects) {
  ClockSetup(0, 0, 1, 1, 73, 32, false);
  ClockShow(1);
  // The clock is given two ticks to draw before the screen is saved. From then on, a clock update
  // during an effect would spoil one of the exact comparisons.
  WaitTicks(2);
  ScreenBuffer before;
  SaveScreen(before);
  CurtainClear();
  for (const Cell& cell : Screen().cells) ASSERT_EQ(cell, (Cell{' ', 7}));
  RollInScreen(before);
  EXPECT_TRUE(Screen().cells == before);
  DissolveClear(7);
  for (const Cell& cell : Screen().cells) ASSERT_EQ(cell, (Cell{' ', 7}));
  WaitTicks(2);
  EXPECT_EQ(CellAt(1, 74).ch, '2') << "the clock comes back after the effect";
}

TEST_F(EffectsTest, ScrollOutAndInKeepPageZeroAndEndAtOffsetZero) {
  ScreenBuffer before;
  SaveScreen(before);
  const int presentsBefore = record.presents;
  ScrollOut();
  // An offset of 25 rows moves the whole page out of view. Only the offset changes, which is why
  // the cells still equal the saved ones.
  EXPECT_EQ(DisplayOffset(), 25);
  EXPECT_GE(record.presents - presentsBefore, 25) << "every step is shown";
  EXPECT_TRUE(Screen().cells == before);

  offsets.clear();
  SetTickHandler(RecordOffset);
  const std::uint64_t start = TickCount();
  ScrollIn();
  SetTickHandler(nullptr);
  EXPECT_EQ(TickCount() - start, 25u);
  EXPECT_EQ(DisplayOffset(), 0);
  std::vector<int> expected;
  // ScrollIn starts from 25, so the first offset recorded is 24. An exact match down to 0 shows
  // that no row was skipped, at one row per tick.
  for (int offset = 24; offset >= 0; --offset) expected.push_back(offset);
  EXPECT_EQ(offsets, expected);
  EXPECT_TRUE(Screen().cells == before);
}

}  // namespace
