// Host faults as the file services' result codes: the file and path errors as the
// system numbers them, the device faults as 19 + their device error number.
#include "common/files/ResultCodes.h"

namespace files {

int ResultCodeForFault(const dosfs::DosFault& fault) {
  switch (fault.code()) {
    case dosfs::kFileNotFound:
      return kFileNotFound;
    case dosfs::kPathNotFound:
    case dosfs::kBadFileName:
      return kPathNotFound;
    case dosfs::kPathFileAccess:
      return kAccessDenied;
    case dosfs::kFileExists:
      return kFileExists;
    case dosfs::kDiskFull:
      return kDiskFull;
    case dosfs::kDiskNotReady:
      return kDriveNotReady;
    case dosfs::kDiskMediaError:
      return kDataError;
    case dosfs::kOutOfPaper:
      return kPrinterOutOfPaper;
    case dosfs::kDeviceFault:
      return kWriteFault;
    default:
      return kGeneralFailure;
  }
}

}  // namespace files
