// zekview FILE N [WORD...]: the session started at one message, as zekfind lists it —
// the file loaded through the usual loader without the picker, message N shown, the
// first word made the search word and every word lit up. Without arguments zekview
// starts as ever.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "session/Flow.h"
#include "session/Session.h"

namespace viewer {

// The request of the command line's arguments (after the program name): FILE, a
// message number of 1 to 32767, then the words. FILE is a bare name; one without an
// extension gets ".TXT" ("(05)0" is the conference "(05)0.TXT"). On a bad command line
// none, with the reason in error.
std::optional<OpenRequest> ParseOpenRequest(std::span<const std::string_view> args,
                                            std::string& error);

// The DOS path of the request's file seen from the program directory (the current one
// when zekview starts): "zekdat\" for a conference, the folder itself for others.
std::string RequestedFilePath(const OpenRequest& request);

// At the start's screens: the requested file becomes the one to load, from the data
// directory for a conference, the program directory otherwise, without title picture,
// start-up screen or picker. False when there is no request.
bool TakeOpenRequest(Session& session);

// After a load: the requested message with its words lit up and the message counted
// as a search hit (ReopenKeep), once; else the first message (ReopenFirst).
Next OpenLoadedFile(Session& session);

}  // namespace viewer
