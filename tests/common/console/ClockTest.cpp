// The on-screen clock: its text layouts, its place, its pace, and that it starts
// once, stops cleanly and keeps off the graphics screen.
#include <gtest/gtest.h>

#include <string>

#include "common/console/Clock.h"
#include "common/console/console.h"

namespace {

using namespace console;

// Shows the clock on a headless console and reads the character cells back. A test starts the
// console at a chosen time, sets the clock up, shows it and waits some ticks before looking, since
// setting up alone draws nothing. The clock's settings and running state are shared through the
// console, so tests stop the clock or end the console before the next start.
std::string Cells(int row, int col, int width) {
  std::string text;
  for (int c = col; c < col + width; ++c) text += static_cast<char>(CellAt(row, c).ch);
  return text;
}

// A given start time keeps the expected text independent of the machine's own clock.
void StartAt(term::TimeOfDay time) {
  term::HeadlessOptions options;
  options.start = time;
  StartHeadless(std::move(options));
}

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { StartAt({21, 5, 0}); }
  // The clock is stopped while its console still exists, because stopping blanks its cells. For a
  // test that already stopped it, the second stop writes nothing.
  void TearDown() override {
    ClockShow(0);
    End();
  }
};

// A one-digit hour gets a leading blank, so each layout has a fixed width: 7 or 10 characters with
// am/pm, 5 or 8 without. In 12-hour time both hour 0 and hour 12 are written as 12.
TEST(ClockText, Layouts) {
  struct Case {
    bool hours24, seconds;
    term::TimeOfDay time;
    const char* text;
  } cases[] = {
      {false, false, {21, 5, 0}, " 9:05pm"},  {false, false, {0, 30, 0}, "12:30am"},
      {false, false, {12, 0, 0}, "12:00pm"},  {false, false, {11, 59, 59}, "11:59am"},
      {false, false, {1, 0, 0}, " 1:00am"},   {false, false, {13, 7, 0}, " 1:07pm"},
      {false, true, {0, 0, 7}, "12:00:07am"}, {false, true, {23, 59, 9}, "11:59:09pm"},
      {true, false, {21, 5, 0}, "21:05"},     {true, false, {0, 30, 0}, " 0:30"},
      {true, true, {9, 5, 30}, " 9:05:30"},   {true, true, {23, 0, 0}, "23:00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClockText(c.hours24, c.seconds, c.time), c.text)
        << c.time.hour << ":" << c.time.minute << ":" << c.time.second;
}

TEST(ClockShow, ViewerClockAtThreeTimesOfDay) {
  struct Case {
    term::TimeOfDay time;
    const char* text;
  } cases[] = {{{21, 5, 0}, " 9:05pm"}, {{0, 30, 0}, "12:30am"}, {{12, 0, 0}, "12:00pm"}};
  for (const Case& c : cases) {
    StartAt(c.time);
    // Dots around the clock reveal a cell written too far to either side; the cursor and colours
    // set next reveal drawing that does not put them back.
    WriteText(std::string(80, '.'), 1, 1, 7);
    Locate(10, 20);
    SetColor(14, 1);
    ClockSetup(0, 0, 9, 1, 73, 32, false);
    ClockShow(1);
    WaitTicks(2);
    EXPECT_EQ(Cells(1, 72, 9), std::string(".") + c.text + ".");
    for (int col = 73; col <= 79; ++col) EXPECT_EQ(CellAt(1, col).attr, 32) << col;
    EXPECT_EQ(CursorRow(), 10);
    EXPECT_EQ(CursorCol(), 20);
    EXPECT_EQ(CurrentForeground(), 14);
    EXPECT_EQ(CurrentBackground(), 1);
    ClockShow(0);
    EXPECT_EQ(Cells(1, 72, 9), ".       .") << "stopping blanks the clock's cells";
    EXPECT_EQ(CellAt(1, 73).attr, 32);
    End();
  }
}

TEST(ClockShow, AConsoleStartedAnewHasAStoppedClockAndDefaultSettings) {
  StartAt({21, 5, 0});
  ClockSetup(1, 1, 9, 5, 10, 32, false);
  ClockShow(1);
  End();  // left running, as by a test or a program that ends without stopping it
  StartAt({12, 0, 0});
  EXPECT_FALSE(ClockRunning());
  ClockShow(1);
  WaitTicks(2);
  EXPECT_TRUE(ClockRunning());
  EXPECT_EQ(Cells(1, 73, 7), "12:00pm");  // 12-hour time against the right edge of row 1
  // The place set before the restart stays empty, so the old settings are gone.
  EXPECT_EQ(Cells(5, 10, 8), "        ");
  ClockShow(0);
  End();
}

TEST_F(ClockTest, PositionRules) {
  // Row 0 means row 1. Column 0 places the clock at 80 less its width, which leaves column 80
  // free: width 7 starts at 73, width 10 at 70 and width 5 at 75.
  struct Case {
    int hours24, seconds, row, col;
    int atRow, atCol, width;
  } cases[] = {
      {0, 0, 1, 73, 1, 73, 7}, {0, 0, 5, 0, 5, 73, 7}, {0, 0, 0, 0, 1, 73, 7},
      {0, 1, 0, 0, 1, 70, 10}, {1, 0, 3, 0, 3, 75, 5}, {1, 1, 25, 2, 25, 2, 8},
  };
  for (const Case& c : cases) {
    ClearScreen();
    ClockSetup(c.hours24, c.seconds, 9, c.row, c.col, 0x4F, true);
    ClockShow(1);
    WaitTicks(2);
    // The expected text uses the console's present time, because ticks pass from case to case.
    EXPECT_EQ(Cells(c.atRow, c.atCol, c.width),
              ClockText(c.hours24 != 0, c.seconds != 0, TimeOfDay()))
        << c.row << "," << c.col;
    EXPECT_EQ(CellAt(c.atRow, c.atCol).attr, 0x4F);
    ClockShow(0);
  }
}

// Ticks from one drawing of the clock to the next, found by erasing its cells.
int TicksBetweenUpdates(int interval) {
  ClockSetup(1, 0, interval, 1, 1, 7, true);
  ClockShow(1);
  // In 24-hour time without seconds the colon is the third character, so with the clock at column
  // 1 it shows in column 3.
  auto drawn = [] { return CellAt(1, 3).ch == ':'; };
  while (!drawn()) WaitTicks(1);
  WriteText("     ", 1, 1, 7);
  int ticks = 0;
  // The bound ends the wait if the clock never draws again.
  while (!drawn() && ticks < 1000) {
    WaitTicks(1);
    ++ticks;
  }
  ClockShow(0);
  return ticks;
}

TEST_F(ClockTest, IntervalRules) {
  // Interval 0 means the usual 9 ticks, and values above 255 are held to 255.
  struct Case {
    int interval, ticks;
  } cases[] = {{9, 9}, {0, 9}, {1, 1}, {255, 255}, {300, 255}};
  for (const Case& c : cases) EXPECT_EQ(TicksBetweenUpdates(c.interval), c.ticks) << c.interval;
}

TEST_F(ClockTest, StartingTwiceGivesOneClock) {
  ClockSetup(0, 0, 9, 1, 73, 32, false);
  ClockShow(1);
  ClockShow(1);
  WaitTicks(2);
  ASSERT_EQ(Cells(1, 73, 7), " 9:05pm");
  ClockShow(0);
  EXPECT_FALSE(ClockRunning());
  // 30 ticks cover three 9-tick updates, so a second clock still running would have drawn again.
  WaitTicks(30);
  EXPECT_EQ(Cells(1, 73, 7), "       ") << "one stop stops it";
}

TEST_F(ClockTest, StoppingAStoppedClockWritesNothing) {
  ClockSetup(0, 0, 9, 1, 73, 32, false);
  WriteText("xxxxxxxxxx", 1, 71, 7);
  ClockShow(0);
  EXPECT_EQ(Cells(1, 71, 10), "xxxxxxxxxx");
  // Attribute 7 instead of the clock's 32 shows that colours were left alone too.
  EXPECT_EQ(CellAt(1, 73).attr, 7);
}

TEST_F(ClockTest, SetupAloneNeitherStartsNorDraws) {
  ClockSetup(0, 0, 9, 1, 73, 32, false);
  WaitTicks(20);
  EXPECT_FALSE(ClockRunning());
  EXPECT_EQ(Cells(1, 73, 7), "       ");
  EXPECT_EQ(CellAt(1, 73).attr, 7);
}

TEST_F(ClockTest, NoClockCellsInGraphicsMode) {
  ClockSetup(0, 0, 9, 1, 73, 32, false);
  ClockShow(1);
  WaitTicks(2);
  SetGraphicsMode();
  WaitTicks(30);
  for (int col = 73; col <= 79; ++col) EXPECT_EQ(CellAt(1, col), (Cell{' ', 7})) << col;
  SetTextMode();
  // Two ticks are fewer than the interval of 9, so the text cannot come from waiting out a normal
  // update.
  WaitTicks(2);
  EXPECT_EQ(Cells(1, 73, 7), " 9:05pm") << "back in text mode the clock shows at once";
}

TEST_F(ClockTest, FollowsTheTimeOfDay) {
  ClockSetup(1, 1, 9, 1, 73, 32, false);
  ClockShow(1);
  WaitTicks(2);
  EXPECT_EQ(Cells(1, 73, 8), "21:05:00");
  // With 9 ticks between drawings, tick 190 is the 21st update after the one at tick 1 (1 + 21 x
  // 9), and the 192 ticks waited in all reach it but not the next.
  WaitTicks(190);  // the update at tick 190 comes 10.4 s after the start
  EXPECT_EQ(Cells(1, 73, 8), "21:05:10");
}

}  // namespace
