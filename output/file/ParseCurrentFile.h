// The File menu's "Parse current file": the loaded message file filed into its
// conferences, once. zekcheck registers the file's BBSes first; then every unmarked
// message goes to its conference files, messages with no conference to "ZEKLEFT.TXT"
// in the start folder, and the file's stamp to "CONFDATE.DAT" — all as one change
// that lands whole or not at all.
#pragma once

#include <string_view>

#include "session/Flow.h"
#include "session/Session.h"

namespace output {

// Where the messages without a conference go: a message file the start-up picker lists.
inline constexpr std::string_view kLeftOverFile = "ZEKLEFT.TXT";

// A conference, "MYZEK.TXT", a file whose stamp "CONFDATE.DAT" lists and a file larger
// than its index reaches are refused with a notice (WaitKey); so is the parse when the
// user stops at the marks, the registry cannot be read or the files are busy. A parse
// done loads the file again (Next::LoadFile). A fault unwinds after every file was put
// back as it was.
[[nodiscard]] viewer::Next ParseCurrentFile(viewer::Session& session);

}  // namespace output
