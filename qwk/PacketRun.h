// One run of zekqwk after start-up: the packet read and laid out, then captured into
// the install's capture files as one journaled operation.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace qwk {

struct RunReport {
  bool captured = false;           // false: the packet was refused, nothing captured
  std::vector<std::string> lines;  // the summary, or why the packet was refused
};

// Captures the messages of the packet at hostPath, only those of the conferences
// listed when any are. Shows its progress and its report on the screen; raises
// nothing for a bad packet or a disk fault.
RunReport RunPacket(const std::string& hostPath, const std::set<int>& conferences);

}  // namespace qwk
