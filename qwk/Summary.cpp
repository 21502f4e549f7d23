// The summary's lines, one for each conference in the order of their numbers.
#include "qwk/Summary.h"

namespace qwk {

namespace {

// Builds the report as plain lines: the packet and its BBS, one line for each conference while the
// total is added up, then the votes left out and the total.
std::string Messages(int count) {
  return std::to_string(count) + (count == 1 ? " message" : " messages");
}

}  // namespace

std::vector<std::string> SummaryLines(std::string_view packet, const ControlInfo& control,
                                      const ConferenceCounts& counts, int votes) {
  std::vector<std::string> lines = {"Packet: " + std::string(packet), "   BBS: " + control.bbsName};
  if (!control.namesKnown)
    lines.emplace_back("CONTROL.DAT's conference list is damaged: no names.");
  int total = 0;
  for (const auto& [number, count] : counts) {
    std::string line = "Conference " + std::to_string(number);
    const auto name = control.conferenceNames.find(number);
    // A conference with no name, or an empty one, is shown by its number alone.
    if (name != control.conferenceNames.end() && !name->second.empty()) line += " " + name->second;
    lines.push_back(line + ": " + Messages(count));
    total += count;
  }
  if (votes > 0)
    lines.push_back(std::to_string(votes) + (votes == 1 ? " vote" : " votes") + " not captured");
  // The total must stay last: ShowSummary draws the last line in green, and Reported inserts its
  // notice just before it.
  lines.push_back(total == 0 ? "No messages captured." : "Captured " + Messages(total) + ".");
  return lines;
}

}  // namespace qwk
