// The standard dialog's frame and its one-line notices.
#include "session/StandardDialog.h"

#include <string>

#include "common/console/Windows.h"
#include "common/console/console.h"

namespace viewer {

void OpenStandardDialog(int bottom) {
  console::DrawDialogFrame(kDialogTop, kDialogLeft, kDialogRight, bottom);
  // The bottom row belongs to the frame, so the loop stops short of it: bottom 21 blanks row 20
  // alone, 23 blanks 20 to 22.
  for (int row = kDialogTextRow; row < bottom; ++row) {
    // 53 blanks from column 14 end at 66, just inside the frame's right side.
    console::PrintAt(row, kDialogBlankCol, std::string(kDialogBlankWidth, ' '));
  }
}

void StandardNotice(std::string_view text, int ticks) {
  console::ScreenBuffer saved{};
  console::SaveScreen(saved);
  OpenStandardDialog();
  console::PrintAt(kDialogTextRow, kDialogTextCol, text);
  console::Pause(ticks);
  console::RestoreScreen(saved);
}

}  // namespace viewer
