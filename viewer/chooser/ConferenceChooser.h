// The conference chooser: the user picks one of the conference files of the data
// directory and the viewer starts again on it. It is reached from the start-up picker
// (ESC there, before any file was loaded) and from the File menu.
#pragma once

#include "session/Flow.h"
#include "session/Session.h"

namespace viewer {

// ESC in the start-up picker: the background with the chooser's texts over the
// start-up screen in ScreenSaveA, then ConferenceChooser with NoFileYet set.
Next StartUpConferenceChooser(Session& session);

// Expects CurrentFile = DataDir + "*.txt", and NoFileYet set from the start-up picker or
// cleared from the File menu (ScreenSaveA then holds the viewer screen).
// - A conference chosen: files closed, the index released, FileDir := DataDir, the clock
//   stopped, the page and "Viewing Searched" reset, DirectLoad set, SkipSplash Skip, the
//   screen dissolved: ScreensRestart.
// - ESC from the File menu: the viewer screen back, CurrentFile := PreviousFile: WaitKey.
// - ESC from the start-up: asks "Do you wish to end this session"; "Y" ends it with the
//   farewell (End), anything else dissolves the screen for a FullRestart.
Next ConferenceChooser(Session& session);

}  // namespace viewer
