// The standard one-line dialog of the viewer: a raised frame over rows 19-21 and
// columns 13-67 with its line on row 20, under Goto, the notices and the questions.
// Taller dialogs keep its top and sides and move its bottom row down.
#pragma once

namespace viewer {

inline constexpr int kDialogTop = 19;
inline constexpr int kDialogLeft = 13;
inline constexpr int kDialogRight = 67;
inline constexpr int kDialogBottom = 21;
inline constexpr int kDialogTextRow = 20;
inline constexpr int kDialogTextCol = 15;

// Draws the frame down to bottom and blanks its inner lines (53 columns from column 14);
// leaves the colour 0 on 3 for the dialog's text.
void DrawStandardDialog(int bottom = kDialogBottom);

}  // namespace viewer
