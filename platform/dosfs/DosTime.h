// Host time stamps as DOS directory dates and times.
#pragma once

#include <ctime>

#include "platform/dosfs/dosfs.h"

namespace dosfs::detail {

// Local time, seconds rounded down to even, held to the range DOS can store
// (1980-01-01 00:00:00 to 2107-12-31 23:59:58).
DateTime DosTimeOf(std::time_t hostTime);

}  // namespace dosfs::detail
