// Starting a capture file anew: the reset after the viewer has filed the capture
// file into conferences, and the restart when index files survived without it.
#pragma once

#include <string>
#include <vector>

#include "capture/CaptureFiles.h"

namespace capture {

// True when "CONFDATE.DAT" (its lines given) lists the CaptureStamp.
bool ListsCaptureStamp(const std::vector<std::string>& confDateLines);

// Writes "CONFDATE.DAT" without its CaptureStamp lines (through "confdate.bak") and
// deletes the capture file, its index files, the saved list and the saved count.
// The companions go first, so an interrupted reset leaves the stamp in place and the
// next run simply resets again.
void ResetCapture(const CapturePaths& paths, const std::vector<std::string>& confDateLines);

// True when "$current.rec" exists but the capture file does not.
bool IndexIsOrphaned(const CapturePaths& paths);
// Starts the capture file with "Ouch!", deletes its old index files, and lists the
// CaptureStamp in "CONFDATE.DAT" so that the next run resets.
void RestartCapture(const CapturePaths& paths);

// Gives the capture file the CaptureStamp. A failure leaves the file as it was and
// is not reported: the viewer then merely indexes the file itself.
void StampCaptureFile(const CapturePaths& paths) noexcept;

}  // namespace capture
