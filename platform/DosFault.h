// The one exception type of the host layers: a failed host operation (file,
// terminal, printer) as a DOS fault code, for the programs' fault handlers. A
// header of its own, so that a layer raising faults needs none of the file layer.
#pragma once

#include <stdexcept>
#include <string>

namespace dosfs {

// The DOS fault codes the host layers raise (the programs' fault handlers know them).
enum FaultCode : int {
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kFileNotFound = 53,
  kBadFileMode = 54,  // refused for what it is: a device in a file's place, or too large
  kDeviceIoError = 57,
  kFileExists = 58,
  kDiskFull = 61,
  kBadFileName = 64,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccess = 75,
  kPathNotFound = 76,
};

class DosFault : public std::runtime_error {
 public:
  DosFault(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int code() const noexcept { return code_; }

 private:
  int code_;
};

}  // namespace dosfs
