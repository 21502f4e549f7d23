// The copy of one file, keeping its directory date and time.
#include "common/files/DirServices.h"
#include "common/files/ResultCodes.h"
#include "platform/dosfs/dosfs.h"

namespace files {

int CopyFile(std::string_view source, std::string_view dest) {
  if (source.empty() || dest.empty()) return kFileNotFound;
  try {
    if (!dosfs::CopyKeepingDate(source, dest)) return kSameFile;
  } catch (const dosfs::DosFault& fault) {
    return ResultCodeForFault(fault);
  }
  return kOk;
}

}  // namespace files
