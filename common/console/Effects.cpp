// Screen transitions over the cell model: the dissolving clear, the four-band
// curtain and its reverse, and the slide of the display out of view and back.
#include "common/console/Effects.h"

#include <array>

#include "common/console/Clock.h"
#include "common/console/console.h"

namespace console {

namespace {

// Keeps the clock from writing into the screen while an effect moves it.
struct ClockHeld {
  ClockHeld() { ClockHold(); }
  ~ClockHeld() { ClockRelease(); }
  ClockHeld(const ClockHeld&) = delete;
  ClockHeld& operator=(const ClockHeld&) = delete;
};

constexpr int kBandWidth = 20;
constexpr int kBands = 4;

int BandLeft(int band) {
  return band * kBandWidth + 1;
}
int BandRight(int band) {
  return BandLeft(band) + kBandWidth - 1;
}

// Bands 1 and 3 (index 0 and 2) roll down in the curtain and up in its reverse;
// bands 2 and 4 the other way.
bool CurtainRollsDown(int band) {
  return band % 2 == 0;
}

}  // namespace

void DissolveClear(std::uint8_t attr) {
  // The wipe goes from the middle of each group of eight columns outwards.
  static constexpr std::array<int, 8> kPassOrder{4, 3, 5, 2, 6, 1, 7, 0};
  // Each cell waits about 0.25 ms before it is blanked; the waits are taken a
  // chunk of 25 cells at a time (4 periods of 1.6 ms), ten chunks a pass.
  constexpr int kChunk = 25;
  constexpr int kChunkDelay = 3;
  const ClockHeld held;
  const std::string blank(1, ' ');
  for (int residue : kPassOrder) {
    int inChunk = 0;
    for (int cell = residue; cell < term::kCells; cell += 8) {
      WriteText(blank, cell / term::kCols + 1, cell % term::kCols + 1, attr);
      if (++inChunk == kChunk) {
        RetraceDelay(kChunkDelay);
        inChunk = 0;
      }
    }
  }
}

void CurtainClear() {
  const ClockHeld held;
  const std::string blankRow(kBandWidth, ' ');
  for (int step = 0; step < term::kRows; ++step) {
    for (int band = 0; band < kBands; ++band) {
      const int left = BandLeft(band);
      const int right = BandRight(band);
      // The opened row is blank in 7 on 0 whatever colour the band had.
      if (CurtainRollsDown(band)) {
        ScrollWindowDown(1, left, term::kRows, right, 1);
        WriteText(blankRow, 1, left, 7);
      } else {
        ScrollWindowUp(1, left, term::kRows, right, 1);
        WriteText(blankRow, term::kRows, left, 7);
      }
    }
    PresentFrame();
  }
}

void RollInScreen(const ScreenBuffer& savedScreen, bool fast) {
  const ClockHeld held;
  for (int i = 0; i < term::kRows; ++i) {
    for (int band = 0; band < kBands; ++band) {
      const int left = BandLeft(band);
      const int right = BandRight(band);
      if (CurtainRollsDown(band)) {
        ScrollWindowUp(1, left, term::kRows, right, 1);
        const RegionBuffer row(savedScreen.begin() + i * term::kCols + (left - 1),
                               savedScreen.begin() + i * term::kCols + right);
        RestoreRegion(row, term::kRows, left, term::kRows, right, 0, fast);
      } else {
        ScrollWindowDown(1, left, term::kRows, right, 1);
        const int from = term::kRows - 1 - i;
        const RegionBuffer row(savedScreen.begin() + from * term::kCols + (left - 1),
                               savedScreen.begin() + from * term::kCols + right);
        RestoreRegion(row, 1, left, 1, right, 0, fast);
      }
    }
    RetraceDelay(10);
  }
}

void ScrollOut() {
  const ClockHeld held;
  for (int step = 1; step <= term::kRows; ++step) {
    SetDisplayOffset(step);
    PresentFrame();
  }
}

void ScrollIn() {
  const ClockHeld held;
  for (int offset = term::kRows - 1; offset >= 0; --offset) {
    SetDisplayOffset(offset);
    WaitTicks(1);
  }
}

}  // namespace console
