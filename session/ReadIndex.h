// Reading the index files of the loaded file into the session's message index, and
// the check that they fit the file as it is now.
#pragma once

#include <string_view>

#include "session/Session.h"

namespace viewer {

// The fault of an index that does not fit its message file: "Input past end of
// file", which is what reading such an index runs into. The fault handler treats it
// as any fault of a load other than a missing conference: record the stamp, scan again.
inline constexpr int kIndexMismatch = 62;

[[noreturn]] void ThrowIndexMismatch(std::string_view dosPath, std::string_view why);

// Fills MessageCount, MsgStart and MsgLineCount from ".mes", ".rec" and ".num",
// every MsgState Nothing, and Partial. The index fits when the count is 1 to
// kMaxMessages, both lists hold that many entries, the starts rise within the file,
// the line counts are 1 to kMaxMessageLines, and the last message ends at the end of
// the file (or, with a full index, short of it: Partial). An empty file fits only
// the index of one message of one line at 1.
// Throws dosfs::DosFault: kFileNotFound for a missing index file, kIndexMismatch
// when the index does not fit.
void ReadIndex(Session& session);

}  // namespace viewer
