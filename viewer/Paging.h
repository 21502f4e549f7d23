// The paging rules of the viewer as plain arithmetic on the page cursor: a full page
// shows lines LineCursor - 22 to LineCursor, so each rule names the line the next fill
// of the page starts after. The key table calls these; tests walk them as tables.
#pragma once

#include <string>
#include <string_view>

#include "session/ViewerRows.h"

namespace viewer {

inline constexpr int kPageLines = kTextRows;

// Space and PgDn: the last line of the page becomes the first of the next; never past
// the last 23 lines.
int PageDownCursor(int lineCursor, int lineCount);
// PgUp: the new page ends with the line that began the old one.
int PageUpCursor(int lineCursor);
// Up: the page begins one line earlier.
int ScrollUpCursor(int lineCursor);
// Up on the last page of a long message: back to where this page began, less one.
int LastPageScrollUpCursor(int lineCursor, int pageRow);
// Down: the page begins one line later.
int ScrollDownCursor(int lineCursor);
// End: the last 23 lines.
int LastPageCursor(int lineCount);

// A message line as the screen shows it: a tab as blanks to the next 8-column stop,
// and no more than the 80 columns of a row, so a line never runs into the next one.
std::string DisplayLine(std::string_view line);

}  // namespace viewer
