// The messages of a file past what its 16-bit index reaches (MessageIndex::Partial):
// counted so the loader can tell the user how many cannot be shown.
#pragma once

#include <cstdint>

#include "session/Session.h"

namespace viewer {

// How many messages begin after the last one of the loaded index: the text left out
// begins one, and each separator line in it another. 0 for an index that reaches the
// whole file. Throws dosfs::DosFault.
std::int64_t MessagesBeyondReach(const Session& session);

}  // namespace viewer
