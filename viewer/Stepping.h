// Stepping between messages: one back or on with the boxed notice, and the jumps to
// the first and last message that remember where they started (SavedMsg).
#pragma once

#include "session/Flow.h"
#include "session/Session.h"

namespace viewer {

// The notice of the stepping keys in the standard dialog, by session.viewer.Key and
// the message now current: moving on or back, or the first or last message reached.
void NavigationNotice(Session& session);

// Left and "-", Right and "+": the message shown from its first line, or, at the
// file's first or last message, the notice and the next key.
[[nodiscard]] Next StepPrevious(Session& session);
[[nodiscard]] Next StepNext(Session& session);
// Enter: on as Right goes, without the notice.
[[nodiscard]] Next StepNextQuietly(Session& session);
// Insert and Delete: the file reopened at its first or last message.
[[nodiscard]] Next StepFirst(Session& session);
[[nodiscard]] Next StepLast(Session& session);

}  // namespace viewer
