// The rows of the viewer screen: the title bar on row 1, the message text on rows 2 to
// 24, the status line on row 25, where output/ shows its views too.
#pragma once

namespace viewer {

inline constexpr int kTitleRow = 1;
inline constexpr int kFirstTextRow = 2;
inline constexpr int kLastTextRow = 24;
inline constexpr int kStatusRow = 25;
// The lines of a message one page shows.
inline constexpr int kTextRows = kLastTextRow - kFirstTextRow + 1;
// "Viewing Marked" and "Viewing Searched" stand on the status row from this column.
inline constexpr int kViewStatusCol = 60;

}  // namespace viewer
