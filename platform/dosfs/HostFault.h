// Host errors as DOS faults: one place that words the message and picks the code.
#pragma once

#include <string>
#include <string_view>

#include "platform/dosfs/dosfs.h"

namespace dosfs::detail {

// "<dos path>: <host error text>".
std::string FaultMessage(std::string_view dosPath, int err);
// The fault for a failed host call on hostPath; a missing entry whose folder is
// missing too is a missing path rather than a missing file.
DosFault HostFault(int err, std::string_view dosPath, const std::string& hostPath);

}  // namespace dosfs::detail
