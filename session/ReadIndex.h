// Reading the index files of the loaded file into the session's message index, and
// the check that they fit the file as it is now.
#pragma once

#include <string_view>

#include "common/datastore/MessageIndex.h"
#include "session/Session.h"

namespace viewer {

// The fault of an index that does not fit its message file: "Input past end of
// file", which is what reading such an index runs into. The fault handler treats it
// as any fault of a load other than a missing conference: record the stamp, scan again.
inline constexpr int kIndexMismatch = 62;

// The message index of lists (from a scan or a fitting index), every MsgState Nothing.
[[nodiscard]] MessageIndex IndexOf(datastore::IndexLists&& lists);

[[noreturn]] void ThrowIndexMismatch(std::string_view dosPath, std::string_view why);

// Fills MessageCount, MsgStart and MsgLineCount from ".mes", ".rec" and ".num",
// every MsgState Nothing, and Partial, when they fit the file (datastore::FitIndex).
// Throws dosfs::DosFault: kFileNotFound for a missing index file, kIndexMismatch
// naming the file and the reason when the index does not fit.
void ReadIndex(Session& session);

}  // namespace viewer
