// The result codes of the file services (0 is success) and how the host layer's
// DOS faults are turned into them.
#pragma once

#include "platform/dosfs/dosfs.h"

namespace files {

enum ResultCode : int {
  kSameFile = -2,     // CopyMatchingFiles: source and destination are the same file
  kInvalidSpec = -1,  // invalid specification, or several files onto one
  kOk = 0,
  kNoSuchDrive = 1,   // ExpandFileSpec: the drive could not be made current
  kFileNotFound = 2,  // also: empty name; ExpandFileSpec: directory part missing
  kPathNotFound = 3,
  kAccessDenied = 5,
  kNoMoreEntries = 18,  // end of a directory search
  kDriveNotReady = 21,
  kDataError = 23,
  kPrinterOutOfPaper = 28,
  kWriteFault = 29,
  kGeneralFailure = 31,
  kDiskFull = 39,
  kFileExists = 80,
};

// The result code for a fault of the host layer.
int ResultCodeForFault(const dosfs::DosFault& fault);

}  // namespace files
