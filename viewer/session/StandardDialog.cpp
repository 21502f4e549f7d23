// The standard dialog's frame and its blanked lines.
#include "viewer/session/StandardDialog.h"

#include <string>

#include "common/console/console.h"
#include "common/console/windows.h"

namespace viewer {

void DrawStandardDialog(int bottom) {
  console::DrawDialogFrame(kDialogTop, kDialogLeft, kDialogRight, bottom);
  const std::string blank(kDialogRight - kDialogLeft - 1, ' ');
  for (int row = kDialogTop + 1; row < bottom; ++row) console::PrintAt(row, kDialogLeft + 1, blank);
}

}  // namespace viewer
