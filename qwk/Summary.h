// What zekqwk reports of a packet it captured: the packet, its BBS, and the messages
// taken from each conference.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "qwk/ControlDat.h"

namespace qwk {

// conference number -> messages captured from it
using ConferenceCounts = std::map<int, int>;

// votes: the ballots left out, said on a line of their own before the total.
std::vector<std::string> SummaryLines(std::string_view packet, const ControlInfo& control,
                                      const ConferenceCounts& counts, int votes = 0);

}  // namespace qwk
