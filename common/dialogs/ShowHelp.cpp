// The help screen: a shipped text-screen image shown until a key is pressed.
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/dialogs/SessionDialogs.h"

namespace dialogs {

void ShowHelp() {
  console::SetTextMode();
  console::ClearScreen();
  console::LoadScreenImage(datastore::kHelpScreen);
  console::WaitKeyPair();
  // A key typed while the help was shown must not act on the caller's screen.
  console::FlushKeys();
}

}  // namespace dialogs
