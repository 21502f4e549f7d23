// Conferences erased after a zip and filled again by later parses: before the archive
// is updated, each gets its archived messages back in front of the new ones, so the
// update replaces the archived copy with one that holds every message.
#pragma once

#include <string>
#include <string_view>

#include "session/Session.h"

namespace output {

// For each conference of DataDir whose ".txt" does not begin with the archived
// ".txt" of the archive at archivePath, its four files become the archived ones with
// the new messages appended (positions moved on, counts added), as one change of the
// journal. Empty when done, else why the journal could not be begun (busy, or stuck).
// Throws dosfs::DosFault, every file then put back.
[[nodiscard]] std::string JoinArchivedConferences(const viewer::SessionState& state,
                                                  std::string_view archivePath);

}  // namespace output
