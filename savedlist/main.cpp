// zekvsave: shows the headers of the messages captured this session. Its install
// directory comes from the install-path record in its own executable file.

#include "common/console/ProgramStart.h"
#include "common/console/console.h"
#include "common/datastore/InstallPathRecord.h"
#include "savedlist/SavedListView.h"

namespace {

// Found and rewritten in the executable file by the setup program.
[[gnu::used]] constinit volatile auto kInstallPathRecord =
    datastore::MakeInstallPathRecord("This is something else");

}  // namespace

int main() {
  if (!console::StartProgram("zekvsave")) return console::kProgramFaultStatus;
  return console::RunGuarded("zekvsave", [] {
    savedlist::ViewSavedList(datastore::ReadInstallPath(kInstallPathRecord));
    return 0;
  });
}
