// The one definition of zekqwk's install-path record. The marker below is the only
// copy of its text in the program, so setupzek can find the record by it.
#include "qwk/InstallRecord.h"

#include "common/datastore/InstallPathRecord.h"

namespace qwk {

namespace {
// Volatile keeps the compiler from folding the delivered path into the code: the
// program must see the bytes that setupzek wrote into its file.
[[gnu::used]] constinit volatile datastore::InstallPathRecord<19> kInstallRecord =
    datastore::MakeInstallPathRecord("This is the QWK one");
}  // namespace

std::string RecordedProgramDir() {
  return datastore::ReadInstallPath(kInstallRecord);
}

}  // namespace qwk
