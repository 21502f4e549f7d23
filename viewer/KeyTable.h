// The viewer's key table: 46 rows tested in order against the key just read, each
// with its key, its condition, its action and how it ends. The key loop, the help
// screen's key list and its test all read this one table.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/console/Keys.h"
#include "session/Flow.h"
#include "session/Session.h"

namespace viewer {

// How a row ends once its action ran.
enum class RowEnd {
  NextKey,          // wait for the next key
  Show,             // the message shown from its first line
  ShowOrNextKey,    // shown when the action moved, else the next key
  Continue,         // back into filling the page
  TitleAndWaitKey,  // the title bar drawn again, then the next key
  GoOnTesting,      // the following rows are tested with the same key
};

struct KeyRow {
  term::KeyPair key;
  std::string_view keyName;           // as the help screen names it
  bool (*condition)(const Session&);  // nullptr: always
  Next (*action)(Session&);
  RowEnd ends;
};

std::span<const KeyRow> ViewerKeyTable();

// Tests the key against the table and runs the rows that match. A row that goes on
// testing passes the key to the following rows unless its action went elsewhere (a
// restart, the end); a key that no row ends with waits for the next key.
[[nodiscard]] Next DispatchKey(Session& session, std::string_view key);

// A key read in the viewer in its text form, typed letters upper-cased.
std::string ViewerKeyText(term::KeyPair key);

}  // namespace viewer
