// Key S: the " Search Mode " menu and the word prompt, then the search loop; key L:
// the notice of the latest search word.
#pragma once

#include "session/Flow.h"
#include "session/Session.h"

namespace output {

// The menu, the prompt pre-filled with LastSearchWord, the search. WaitKey when the
// menu or the prompt was left without a search (an empty or one-blank answer also turns
// the highlighting off); otherwise where the search ends (ShowMessage).
[[nodiscard]] viewer::Next SearchCommand(viewer::Session& session);

// "The Latest Search Word is " and the word, or that the queue is empty, held 54 ticks
// in the standard dialog. The caller keeps the screen under it.
void LatestSearchWordNotice(const viewer::Session& session);

}  // namespace output
