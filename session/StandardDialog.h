// The standard one-line dialog of the viewer: a raised frame over rows 19-21 and
// columns 13-67, its line at row 20 from column 15. Goto, the navigation notices, the
// end question and the notices of marking and merging all open it; the taller ones
// move its bottom row down.
#pragma once

#include <string_view>

namespace viewer {

inline constexpr int kDialogTop = 19;
inline constexpr int kDialogLeft = 13;
inline constexpr int kDialogRight = 67;
inline constexpr int kDialogBottom = 21;
inline constexpr int kDialogTextRow = 20;
inline constexpr int kDialogTextCol = 15;
// The blank run OpenStandardDialog writes on each row inside the frame.
inline constexpr int kDialogBlankCol = 14;
inline constexpr int kDialogBlankWidth = 53;
// How long a notice in the dialog stays up: three seconds.
inline constexpr int kStandardNoticeTicks = 54;

// Draws the frame with its bottom at the given row and blanks the run above on each
// row inside it; leaves the colour black on cyan.
void OpenStandardDialog(int bottom = kDialogBottom);

// A notice in the standard dialog: the screen under it saved, the text held for the
// ticks, the screen given back.
void StandardNotice(std::string_view text, int ticks);

}  // namespace viewer
