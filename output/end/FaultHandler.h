// The program-wide fault handler of zekview: a DOS fault that reaches the dispatch loop
// becomes a short message and a fresh start, or the load taken up again at its count
// check. The reactions are one table, tried in order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DosFault.h"
#include "session/Flow.h"
#include "session/Session.h"

namespace output {

// How a row shows its lines.
enum class FaultScreen {
  LoadRefusal,    // 80-column text; the lines run on from row 20, three beeps between them
  FortyColumns,   // the 40-column screen; the lines from the top, then three beeps
  EightyColumns,  // 80-column text; the lines from the top, then three beeps
  Silent,         // nothing shown
};

struct FaultRow {
  std::span<const int> codes;  // empty: any fault
  bool conferenceOnly;         // only while CurrentFile begins with "("
  FaultScreen screen;
  std::span<const std::string_view> lines;
  int problemLines;     // the leading lines that say what went wrong (the rest: the restart)
  bool signedWithName;  // the last line goes on with UserName and "."
  int ticks;            // shown this long
  bool toStartDirectory;
  viewer::Next next;
};

// The rows in the order they are tried; the last takes any fault.
std::span<const FaultRow> FaultTable();
// The first row that takes this fault.
const FaultRow& FaultRowFor(const viewer::SessionState& state, int code);

// Shows the row's message and gives where to go on: FullRestart for printer, disk and
// path faults and a conference that cannot be found, LoadAtCountCheck for the rest.
viewer::Next HandleFault(viewer::Session& session, const dosfs::DosFault& fault);

// The faults handled since the user last pressed a key. A fault that comes back at
// once after its restart or resume would loop for ever.
struct FaultGuard {
  std::uint64_t keysRead = 0;
  std::vector<std::pair<int, std::string>> faults;  // code and text
};

// HandleFault, except for a fault identical (code and text) to one handled since the
// user last pressed a key: then its message, the end of the session noted in
// "online.dat", and End.
viewer::Next HandleFault(viewer::Session& session, FaultGuard& guard, const dosfs::DosFault& fault);

}  // namespace output
