// The message zekrep files: the lines of "CURRENT.MSG" and the BigMode choice.
#pragma once

#include <string_view>

#include "common/capture/CapturedMessage.h"

namespace capture {

// BigMode: the tail, leading blanks removed and a-z upper-cased, is exactly "BIG".
bool IsBigModeArgument(std::string_view commandTail);

// Reads "CURRENT.MSG" (a path relative to the current directory) whole.
// Throws dosfs::DosFault when it cannot be opened or read, kBadFileMode when it is no
// file or larger than any message (kMaxMessageBytes).
CapturedMessage ReadCurrentMessage(std::string_view dosPath, bool bigMode);

}  // namespace capture
