// Reset and restart of the capture file.
#include "common/capture/ResetCapture.h"

#include <algorithm>

#include "common/datastore/DataFiles.h"
#include "common/datastore/FileStamp.h"
#include "common/datastore/TextFiles.h"
#include "platform/dosfs/dosfs.h"

namespace capture {

// Readies the capture file and its companions for appending, as steps in the caller's journal,
// which is neither committed nor rolled back here; a fault other than one from dating the file
// passes to the caller, who must undo the steps. The date list is read once and decides the reset;
// the disk is then checked for an index without a capture file, which decides the restart. When
// both happen, the start is reported as Reset.
CaptureStart PrepareCaptureFile(const CapturePaths& paths, datastore::Journal& journal) {
  const std::vector<std::string> confDate = datastore::ReadLines(paths.confDate);
  CaptureStart start = CaptureStart::Continued;
  if (ListsCaptureStamp(confDate)) {
    ResetCapture(paths, confDate, journal);
    start = CaptureStart::Reset;
  }
  if (IndexIsOrphaned(paths)) {
    RestartCapture(paths, journal);
    if (start == CaptureStart::Continued) start = CaptureStart::Restarted;
  }
  return start;
}

bool ListsCaptureStamp(const std::vector<std::string>& confDateLines) {
  return std::find(confDateLines.begin(), confDateLines.end(), datastore::kCaptureStamp) !=
         confDateLines.end();
}

void ResetCapture(const CapturePaths& paths, const std::vector<std::string>& confDateLines,
                  datastore::Journal& journal) {
  std::vector<std::string> kept;
  for (const std::string& line : confDateLines) {
    // Drops every copy of the stamp, not just the first: one left behind would make the next run
    // reset again and delete newly captured messages.
    if (line != datastore::kCaptureStamp) kept.push_back(line);
  }
  const std::string* const companions[] = {&paths.index.mes, &paths.index.rec,  &paths.index.num,
                                           &paths.savedList, &paths.savedCount, &paths.captureFile};
  std::vector<datastore::JournalIntent> files;
  for (const std::string* companion : companions)
    files.push_back({*companion, datastore::JournalChange::Remove});
  files.push_back({paths.confDate, datastore::JournalChange::Rewrite});
  // Names all seven files before the first change, so the journal is written once rather than for
  // each file.
  journal.Declare(files);
  for (const std::string* companion : companions) journal.Remove(*companion);
  journal.Rewrite(paths.confDate, datastore::JoinLines(kept));
}

bool IndexIsOrphaned(const CapturePaths& paths) {
  // With both files absent this is false, so a first capture starts without the "Ouch!" line.
  return dosfs::Exists(paths.index.rec) && !dosfs::Exists(paths.captureFile);
}

void RestartCapture(const CapturePaths& paths, datastore::Journal& journal) {
  journal.Declare({{paths.captureFile, datastore::JournalChange::Rewrite},
                   {paths.index.mes, datastore::JournalChange::Remove},
                   {paths.index.rec, datastore::JournalChange::Remove},
                   {paths.index.num, datastore::JournalChange::Remove},
                   {paths.confDate, datastore::JournalChange::Append}});
  journal.Rewrite(paths.captureFile, std::string(datastore::kOrphanLine) + "\r\n");
  journal.Remove(paths.index.mes);
  journal.Remove(paths.index.rec);
  journal.Remove(paths.index.num);
  // Comes after the rewrite, since writing to the file would replace the time set here.
  StampCaptureFile(paths, journal);
  journal.AppendLine(paths.confDate, datastore::kCaptureStamp);
}

void StampCaptureFile(const CapturePaths& paths, datastore::Journal& journal) {
  try {
    // The fault stops here because in the caller it would roll back the whole operation, messages
    // included, over a file time.
    journal.SetTime(paths.captureFile, datastore::kCaptureTime);
  } catch (const dosfs::DosFault&) {
    // A capture file left undated is still whole; the viewer re-indexes it.
    return;
  }
}

}  // namespace capture
