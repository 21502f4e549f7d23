// The merge key loop: while a message carries the merge tag the viewer takes only the
// keys of this table, in its order; every other key gets the four-line warning.
#pragma once

#include <span>
#include <string_view>

#include "common/console/Keys.h"
#include "session/Flow.h"
#include "session/Session.h"

namespace output {

using viewer::Next;
using viewer::Session;

struct MergeRow {
  term::KeyPair key;
  std::string_view keyName;           // as the help screen names it
  bool (*condition)(const Session&);  // nullptr: always
  // A navigation key moves as it does in the viewer's own loop and has no action of
  // its own; the others run the action and come back to the merge loop.
  bool navigation;
  Next (*action)(Session&);
};

std::span<const MergeRow> MergeKeyTable();

// The first row for the key whose condition holds; nullptr for a key the loop does
// not take.
const MergeRow* FindMergeRow(const Session& session, std::string_view key);

}  // namespace output
