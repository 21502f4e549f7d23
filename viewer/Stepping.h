// Stepping between messages: one back or on with the boxed notice, and the jumps to
// the first and last message that remember where they started (SavedMsg).
#pragma once

#include <string_view>

#include "session/Flow.h"
#include "session/Session.h"

namespace viewer {

// The notice of the stepping key pressed (in its text form) in the standard dialog,
// by the key and the message now current: moving on or back, or the first or last
// message reached.
void NavigationNotice(Session& session, std::string_view key);

// Left and "-", Right and "+": the message shown from its first line, or, at the
// file's first or last message, the notice and the next key.
[[nodiscard]] Next StepPrevious(Session& session, std::string_view key);
[[nodiscard]] Next StepNext(Session& session, std::string_view key);
// Enter: on as Right goes, without the notice.
[[nodiscard]] Next StepNextQuietly(Session& session);
// Insert and Delete: the file reopened at its first or last message.
[[nodiscard]] Next StepFirst(Session& session, std::string_view key);
[[nodiscard]] Next StepLast(Session& session, std::string_view key);

}  // namespace viewer
