// Alt+X: the messages tagged for merging printed as one document, in message order:
// the first part up to its continuation line, each further part from line 9 (past its
// header and the line under it) up to its continuation line and a form feed. The tags
// are cleared and merge mode ends.
#pragma once

#include <string_view>

#include "session/Flow.h"
#include "session/Session.h"

namespace output {

inline constexpr std::string_view kContinuationMarker = ">>> Continued to next message";
// A later part is printed from this line on.
inline constexpr int kMergedPartFirstLine = 9;

// With fewer than two tags: the "Nothing to Merge" notice, the tags kept, WaitKey. Else
// the print-out, then ShowMessage on the message shown before.
[[nodiscard]] viewer::Next MergePrint(viewer::Session& session);

}  // namespace output
