// The viewer's key table: 46 rows tested in order against the key just read, each
// with its key, its condition, its action and whether the rows after it are tested
// too. The key loop, the help screen's key list and its test all read this one table.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/console/Keys.h"
#include "session/Flow.h"
#include "session/Session.h"

namespace viewer {

struct KeyRow {
  term::KeyPair key;
  std::string_view keyName;                        // as the help screen names it
  bool (*condition)(const Session&);               // nullptr: always
  Next (*action)(Session&, std::string_view key);  // the key read; where the viewer goes on
  // The following rows are tested with the same key when the action stays (returns
  // WaitKey); a row without it ends the testing with its action's place.
  bool goOnTesting = false;
};

std::span<const KeyRow> ViewerKeyTable();

// Tests the key against the table and runs the rows that match. A row that goes on
// testing passes the key to the following rows unless its action went elsewhere (a
// restart, the end); a key that no row ends with waits for the next key.
[[nodiscard]] Next DispatchKey(Session& session, std::string_view key);

// A key read in the viewer in its text form, typed letters upper-cased.
std::string ViewerKeyText(term::KeyPair key);

}  // namespace viewer
