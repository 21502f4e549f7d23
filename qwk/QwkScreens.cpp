// zekqwk's screen texts and colours.
#include "qwk/QwkScreens.h"

#include <algorithm>

#include "common/console/console.h"

namespace qwk {

namespace {

using namespace console::colours;

// Draws zekqwk's title, progress bar, saving notice, summary and refusal at fixed rows through the
// console functions, ending each drawing with PresentFrame. The summary and the refusal clear the
// work area before they write. The only state kept between calls is the caller's ProgressBar.
constexpr int kBarRow = 6;
constexpr std::size_t kBarWidth = 50;
constexpr int kFirstTextRow = 3;
constexpr int kLastTextRow = 24;

void ClearWorkArea() {
  console::SetColor(kLightGrey, kBlack);
  console::ClearScreen(2);
}

}  // namespace

void ShowTitle() {
  console::ClearScreen();
  console::PrintAt(1, 1, kLightCyan, kBlue, std::string(80, ' '));
  console::PrintAt(1, 25, kLightCyan, kBlue, "-Capturing a QWK Packet for Zekview-");
  console::PrintAt(25, 1, kYellow, kBlack, "ZEKQWK - captures the messages of a QWK packet");
  console::PresentFrame();
}

void ShowProgress(ProgressBar& bar, std::uint64_t done, std::size_t messages) {
  // A member that claims less than it holds is refused on its next read.
  const std::uint64_t total = std::max(bar.total, done);
  // done is at most total here, so filled never passes 50 and the subtraction below cannot wrap:
  // 300 of 1000 bytes fill 15 cells. A total of 0 would divide by zero and counts as full.
  const auto filled = total == 0 ? kBarWidth : static_cast<std::size_t>(done * kBarWidth / total);
  // cellsShown starts at the largest size_t, so the first call draws even with no cell filled.
  if (filled == bar.cellsShown) return;
  bar.cellsShown = filled;
  console::PrintAt(kBarRow, 5, kLightGreen, kBlack, std::string(filled, '\xDB'));
  console::PrintAt(kBarRow, 5 + static_cast<int>(filled), kDarkGrey, kBlack,
                   std::string(kBarWidth - filled, '\xB0'));
  console::PrintAt(kBarRow, 57, kLightGrey, kBlack,
                   std::to_string(messages) + (messages == 1 ? " message" : " messages"));
  console::PresentFrame();
}

void ShowSaving() {
  console::PrintAt(kBarRow + 2, 5, kCyan, kBlack, "Saving...");
  console::PresentFrame();
}

void ShowSummary(const std::vector<std::string>& lines, std::size_t closing) {
  ClearWorkArea();
  int row = kFirstTextRow;
  for (std::size_t i = 0; i < lines.size(); ++i, ++row) {
    // A packet of many conferences keeps its closing lines, the total last, on the screen.
    const auto rowsLeft = static_cast<std::size_t>(kLastTextRow - row + 1);
    // Rows 3 to 24 hold 22 lines. With 30 lines and closing 1, row 23 says "... and 9 more
    // conferences" in place of lines[20] to lines[28], and row 24 shows lines[29]. When the lines
    // left just fit, none is folded away.
    if (rowsLeft == closing + 1 && lines.size() - i > closing + 1) {
      console::PrintAt(
          row++, 1, kLightGrey, kBlack,
          "... and " + std::to_string(lines.size() - closing - i) + " more conferences");
      i = lines.size() - closing;
    }
    console::PrintAt(row, 1, i + 1 == lines.size() ? kGreen : kLightGrey, kBlack, lines[i]);
  }
  console::PresentFrame();
}

void ShowRefusal(const std::vector<std::string>& lines) {
  ClearWorkArea();
  int row = 5;
  for (std::size_t i = 0; i < lines.size() && row <= kLastTextRow; ++i, ++row)
    console::PrintAt(row, 5, i == 0 ? kYellow : kLightGrey, kBlack, lines[i]);
  console::Bell(3);
  console::PresentFrame();
}

}  // namespace qwk
