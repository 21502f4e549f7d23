// The start of zekview: who the user is, the directories, the data directory and its
// copy of the title picture (StartUp), then the title picture, the start-up screen and
// the picker "Pick a File" (StartScreens, where the screens' restart enters).
#pragma once

#include <string_view>

#include "session/Flow.h"
#include "session/Session.h"

namespace viewer {

// The texts over the title picture.
inline constexpr std::string_view kTitleLine = "Captured Mail Viewer";
inline constexpr std::string_view kVersionLine = "v1.0";
inline constexpr std::string_view kProgramLine = "ZEKVIEW.EXE";
inline constexpr std::string_view kCreditLine = "Reads the mail ZEKREP saved";

// FullRestart after the first-run name question or a failed picture copy; End when
// the data directory cannot be made; else on to the screens.
[[nodiscard]] Next StartUp(Session& session);

// The title picture (unless SkipSplash says Skip), the start-up screen and the picker;
// none of them for the file zekview FILE N names.
// A file picked, chosen before (CurrentFile) or to be loaded directly goes to the
// loader; ESC in the picker goes to the conference chooser's start-up way in.
[[nodiscard]] Next StartScreens(Session& session);

}  // namespace viewer
