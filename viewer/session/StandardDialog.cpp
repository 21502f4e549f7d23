// The standard dialog's frame and its one-line notices.
#include "viewer/session/StandardDialog.h"

#include <string>

#include "common/console/console.h"
#include "common/console/windows.h"

namespace viewer {
namespace {

constexpr int kBlankCol = 14;
constexpr int kBlankWidth = 53;

}  // namespace

void OpenStandardDialog(int bottom) {
  console::DrawDialogFrame(kDialogTop, kDialogLeft, kDialogRight, bottom);
  for (int row = kDialogTextRow; row < bottom; ++row) {
    console::PrintAt(row, kBlankCol, std::string(kBlankWidth, ' '));
  }
}

void StandardNotice(std::string_view text, int ticks) {
  console::ScreenBuffer saved{};
  // Taken before the frame is drawn, or RestoreScreen would bring the dialog back.
  console::SaveScreen(saved);
  OpenStandardDialog();
  console::PrintAt(kDialogTextRow, kDialogTextCol, text);
  console::Pause(ticks);
  console::RestoreScreen(saved);
}

}  // namespace viewer
