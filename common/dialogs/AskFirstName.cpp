// The first-run question for the user's first name, the only writer of the
// user-name file.
#include <string>

#include "common/console/LineInput.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/dialogs/SessionDialogs.h"
#include "common/files/StringHelpers.h"
#include "platform/dosfs/dosfs.h"

namespace dialogs {

namespace {

constexpr int kMaxNameLength = 15;
constexpr int kLettersAllowed = 1;

std::string Line(std::string_view text) {
  return std::string(text) + "\r\n";
}

}  // namespace

void AskFirstName() {
  console::ClearScreen(2);
  console::PrintLine();
  console::PrintLine(" Please enter your REAL FIRST NAME.");
  console::PrintLine("This will be the name I will refer to you as from now on.");
  console::PrintLine();
  console::PrintLine("Once you have entered your name you WILL NOT be able to change it.");
  console::Locate(8, 2);
  console::PrintLine("What is your first name? ");

  // The name is typed into the shared input buffer and edited there through this reference, so no
  // other input may run before it is written.
  std::string& name = console::InputBuffer;
  name.clear();
  console::LineInput(kMaxNameLength, name, kLettersAllowed);
  // An empty answer leaves both files as they were.
  if (name.empty()) return;

  // The case is put right before the write, so the file holds the name in its final form.
  files::ProperCaseName(name);
  dosfs::WriteWholeFile(datastore::kUserNameFile, Line(name));
  dosfs::WriteWholeFile(datastore::kOnlineFile, Line(datastore::kOnlineNo));
}

}  // namespace dialogs
