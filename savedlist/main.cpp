// zekvsave: shows the headers of the messages captured this session. Its install
// directory comes from the install-path record in its own executable file.
#include <cstdio>

#include "common/console/console.h"
#include "common/datastore/InstallPathRecord.h"
#include "platform/dosfs/dosfs.h"
#include "savedlist/SavedListView.h"

namespace {

// Found and rewritten in the executable file by the setup program.
[[gnu::used]] constinit volatile auto kInstallPathRecord =
    datastore::MakeInstallPathRecord("This is something else");

}  // namespace

int main() {
  try {
    dosfs::ConfigureFromEnvironment();
  } catch (const dosfs::DosFault& fault) {
    std::fprintf(stderr, "zekvsave: ZEK_DRIVES: %s\n", fault.what());
    return 0;
  }
  console::Start();
  savedlist::ViewSavedList(datastore::ReadInstallPath(kInstallPathRecord));
  console::End();
  return 0;
}
