// Where zekview goes on after an operation. The program is one loop over these
// places: every operation that can end elsewhere returns the next one, so no jump
// between screens, restarts or loader entries ever grows the stack.
#pragma once

namespace viewer {

enum class [[nodiscard]] Next{
    // Restart points of the start sequence.
    FullRestart,     // everything forgotten, title picture included
    NewFileRestart,  // back to the picker, the title picture skipped
    ScreensRestart,  // the start-up screens again, the session kept
    // Loader entries.
    LoadFile,          // load CurrentFile: loading screen, index, viewer screen
    LoadAtCountCheck,  // the stamp recorded anew and the file scanned again
    // Viewer entries.
    ShowMessage,      // draw the current message from its first page
    ContinuePage,     // go on filling the page from LineCursor
    TitleAndWaitKey,  // redraw the title bar, then wait for a key
    WaitKey,          // wait for the next key
    ReopenFirst,      // reopen the message file at message 1
    ReopenKeep,       // reopen the message file at CurrentMsg
    MergeLoop,        // the merge key loop takes over
    // The end: the farewell sequence has run.
    End,
};

}  // namespace viewer
