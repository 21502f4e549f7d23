// Everything zekqwk shows: the title, the packet's progress bar, the summary and
// the refusals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qwk {

void ShowTitle();
struct ProgressBar {
  std::uint64_t total = 0;                                // bytes of MESSAGES.DAT
  std::size_t cellsShown = static_cast<std::size_t>(-1);  // none drawn yet
};
// The bar on row 6: done of bar.total bytes read, with the messages laid out so far.
// Draws only when the bar has grown, so a large packet is not slowed by its drawing.
void ShowProgress(ProgressBar& bar, std::uint64_t done, std::size_t messages);
void ShowSaving();
// The summary's lines; closing: how many at its end (the votes, the total) stay on the
// screen however many conference lines come before them.
void ShowSummary(const std::vector<std::string>& lines, std::size_t closing = 1);
// The reason in yellow, what it means below it; three bells.
void ShowRefusal(const std::vector<std::string>& lines);

}  // namespace qwk
