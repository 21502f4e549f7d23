// The one definition of zekfind's install-path record. The marker below is the only
// copy of its text in the program, so setupzek can find the record by it.
#include "finder/InstallRecord.h"

#include "common/datastore/InstallPathRecord.h"

namespace finder {

namespace {
// Volatile keeps the compiler from folding the delivered path into the code: the
// program must see the bytes that setupzek wrote into its file.
[[gnu::used]] constinit volatile datastore::InstallPathRecord<22> kInstallRecord =
    datastore::MakeInstallPathRecord("This is the finder one");
}  // namespace

std::string RecordedProgramDir() {
  return datastore::ReadInstallPath(kInstallRecord);
}

}  // namespace finder
