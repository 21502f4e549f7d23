// Reset and restart of the capture file.
#include "capture/ResetCapture.h"

#include <algorithm>

#include "common/datastore/DataFiles.h"
#include "common/datastore/FileStamp.h"
#include "common/datastore/TextFiles.h"
#include "platform/dosfs/dosfs.h"

namespace capture {

namespace {

// Tests first, so a companion that is already gone, as after an interrupted reset, is passed over.
void DeleteIfPresent(const std::string& dosPath) {
  if (dosfs::Exists(dosPath)) dosfs::Delete(dosPath);
}

}  // namespace

bool ListsCaptureStamp(const std::vector<std::string>& confDateLines) {
  // Only a line equal to the whole stamp counts. ResetCapture drops lines by the same comparison,
  // so a reset clears whatever this finds.
  return std::find(confDateLines.begin(), confDateLines.end(), datastore::kCaptureStamp) !=
         confDateLines.end();
}

void ResetCapture(const CapturePaths& paths, const std::vector<std::string>& confDateLines) {
  std::vector<std::string> kept;
  for (const std::string& line : confDateLines) {
    if (line != datastore::kCaptureStamp) kept.push_back(line);
  }
  // The kept lines are written in full before anything is deleted, while the old list still holds
  // the stamp.
  dosfs::WriteWholeFile(paths.confDateBak, datastore::JoinLines(kept));
  for (const std::string* companion : {&paths.index.mes, &paths.index.rec, &paths.index.num,
                                       &paths.savedList, &paths.savedCount, &paths.captureFile}) {
    DeleteIfPresent(*companion);
  }
  // Frees the name for the rename that follows.
  dosfs::Delete(paths.confDate);
  dosfs::Rename(paths.confDateBak, paths.confDate);
}

bool IndexIsOrphaned(const CapturePaths& paths) {
  return dosfs::Exists(paths.index.rec) && !dosfs::Exists(paths.captureFile);
}

void RestartCapture(const CapturePaths& paths) {
  // Once this file exists again, IndexIsOrphaned turns false.
  dosfs::WriteWholeFile(paths.captureFile, std::string(datastore::kOrphanLine) + "\r\n");
  DeleteIfPresent(paths.index.mes);
  DeleteIfPresent(paths.index.rec);
  DeleteIfPresent(paths.index.num);
  // Has to follow the write above, since writing gives a file a new time.
  StampCaptureFile(paths);
  datastore::AppendLine(paths.confDate, datastore::kCaptureStamp);
}

void StampCaptureFile(const CapturePaths& paths) noexcept {
  // Only a DosFault is absorbed; noexcept turns any other exception into program termination.
  try {
    dosfs::SetFileTime(paths.captureFile, datastore::kCaptureTime);
  } catch (const dosfs::DosFault&) {
    // A capture file left undated is still whole; the viewer re-indexes it.
    return;
  }
}

}  // namespace capture
