// The one definition of zekrep's install-path record. The marker below is the only
// copy of its text in the program, so setupzek can find the record by it.
#include "capture/InstallRecord.h"

#include "common/datastore/InstallPathRecord.h"

namespace capture {

namespace {
// Volatile keeps the compiler from folding the delivered path into the code: the
// program must see the bytes that setupzek wrote into its file.
[[gnu::used]] constinit volatile datastore::InstallPathRecord<18> kInstallRecord =
    datastore::MakeInstallPathRecord("This is unique no?");
}  // namespace

std::string RecordedProgramDir() {
  return datastore::ReadInstallPath(kInstallRecord);
}

}  // namespace capture
