// Starting a capture file anew: the reset after the viewer has filed the capture
// file into conferences, and the restart when index files survived without it.
// Both are steps of the run's one journaled operation.
#pragma once

#include <string>
#include <vector>

#include "common/capture/CaptureFiles.h"
#include "common/datastore/Journal.h"

namespace capture {

// How a capture began.
enum class CaptureStart {
  Continued,  // the capture file as it was
  Reset,      // begun anew: the viewer had filed the one before into conferences
  Restarted,  // begun anew: its index files had outlived it
};

// The capture file made ready for new messages: reset when the viewer has filed it,
// restarted when its index files survived it. Throws dosfs::DosFault.
CaptureStart PrepareCaptureFile(const CapturePaths& paths, datastore::Journal& journal);

// True when "CONFDATE.DAT" (its lines given) lists the CaptureStamp.
bool ListsCaptureStamp(const std::vector<std::string>& confDateLines);

// Deletes the capture file, its index files, the saved list and the saved count,
// and leaves "CONFDATE.DAT" without its CaptureStamp lines. The journal keeps the
// old "CONFDATE.DAT", so no scratch copy is needed to replace it safely.
void ResetCapture(const CapturePaths& paths, const std::vector<std::string>& confDateLines,
                  datastore::Journal& journal);

// True when "$current.rec" exists but the capture file does not.
bool IndexIsOrphaned(const CapturePaths& paths);
// Starts the capture file with "Ouch!", deletes its old index files, and lists the
// CaptureStamp in "CONFDATE.DAT" so that the next run resets.
void RestartCapture(const CapturePaths& paths, datastore::Journal& journal);

// Gives the capture file the CaptureStamp. A failure leaves the file as it was and
// is not reported: the viewer then merely indexes the file itself.
void StampCaptureFile(const CapturePaths& paths, datastore::Journal& journal);

}  // namespace capture
