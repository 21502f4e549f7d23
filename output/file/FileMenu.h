// The viewer's " File Menu " (key F): load a new file, load a conference, parse the
// current file, zip up the conferences.
#pragma once

#include <functional>

#include "session/Flow.h"
#include "session/Session.h"

namespace output {

// The conference chooser of the viewer, handed in: this layer never calls the viewer's
// screens itself.
using ConferenceChooserFn = std::function<viewer::Next(viewer::Session&)>;

// Shows the menu over the viewer screen and runs the item chosen; ESC and "(ESC)
// Return" go back to the key loop with nothing done (WaitKey).
[[nodiscard]] viewer::Next FileMenu(viewer::Session& session,
                                    const ConferenceChooserFn& conferenceChooser);

}  // namespace output
