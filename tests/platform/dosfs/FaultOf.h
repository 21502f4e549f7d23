// The fault code a call raises, for tables of calls and the faults they must raise.
#pragma once

#include <functional>

#include "platform/dosfs/dosfs.h"

namespace dosfs_test {

// 0 when the call raises none.
inline int FaultOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const dosfs::DosFault& fault) {
    return fault.code();
  }
  return 0;
}

}  // namespace dosfs_test
