// The sweep that opens the Print, Save and File menus: "/\" runs up two columns of the
// message text, leaving the cells it passed dimmed.
#pragma once

namespace viewer {

// From row 24 up to row 2 in columns col and col + 1: "/\" in yellow for one tick, then
// the two characters back in dark grey (black on blue when the message is marked).
void ColumnSweep(int col, bool marked);

}  // namespace viewer
