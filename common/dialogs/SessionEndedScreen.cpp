// The closing screen of a session: dark-grey shutters close from the top and
// bottom edges, the ended message shows on the middle row and is wiped away
// from both ends.
#include <string>

#include "common/console/Windows.h"
#include "common/console/console.h"
#include "common/dialogs/SessionDialogs.h"

namespace dialogs {

using namespace console::colours;

namespace {

constexpr char kFullBlock = static_cast<char>(219);
constexpr int kMiddleRow = 13;
constexpr std::string_view kEndedMessage =
    "************************* THIS SESSION HAS ENDED *************************";

}  // namespace

void SessionEndedScreen() {
  const std::string blockRow(term::kCols, kFullBlock);
  console::ResetTextWindow();
  console::SetColor(kDarkGrey, kBlack, kDarkGrey);
  for (int i = 1; i <= 12; ++i) {
    console::PrintAt(i, 1, blockRow);
    console::Pause(2);
    console::PrintAt(26 - i, 1, blockRow);
    console::Pause(2);
  }
  console::PrintAt(kMiddleRow, 1, blockRow);

  console::SetColor(kLightGrey, kBlue);
  console::CenterLine(kEndedMessage, kMiddleRow);

  console::SetColor(kDarkGrey, kBlack);
  const std::string block(1, kFullBlock);
  for (int j = 1; j <= term::kCols / 2; ++j) {
    console::PrintAt(kMiddleRow, j, block);
    console::PrintAt(kMiddleRow, term::kCols + 1 - j, block);
    console::Pause(1);
  }
}

}  // namespace dialogs
