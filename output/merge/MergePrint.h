// Alt+X: the messages tagged for merging printed as one document, in message order:
// the first part up to its continuation line, each further part past its header block
// up to its continuation line and a form feed. The tags are cleared and merge mode ends.
#pragma once

#include <string_view>

#include "session/Flow.h"
#include "session/Session.h"

namespace output {

inline constexpr std::string_view kContinuationMarker = ">>> Continued to next message";
// A later part's header block: its 7 header lines, and the line under them when blank.
inline constexpr int kMergedPartHeaderLines = 7;

// With fewer than two tags: the "Nothing to Merge" notice, the tags kept, WaitKey. Else
// the print-out, then ShowMessage on the message shown before.
[[nodiscard]] viewer::Next MergePrint(viewer::Session& session);

}  // namespace output
