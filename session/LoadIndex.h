// The loader's work on files: which index the loaded file is shown by. A conference
// is read by the index files the parse keeps; another file by the ones left from
// its last scan when "ORIGINAL.ZEK" lists its stamp (the capture file's always, as
// zekrep keeps them); otherwise its stamp is recorded and the file scanned anew, into
// memory for this session when the stamp or the index cannot be written.
#pragma once

#include <string_view>

#include "session/BuildIndex.h"
#include "session/Session.h"

namespace viewer {

enum class IndexSource {
  Conference,  // its index files as they are
  StampFound,  // an unchanged file: the index files of its last scan
  Scanned,     // BuildIndex made them now
  InMemory,    // scanned for this session only: the index files could not be written
};

// PreviousFile := CurrentFile, NoFileYet := false, the old index released, then the new
// index read into the session. Throws dosfs::DosFault: a missing index file is
// kFileNotFound, one that does not fit the file kIndexMismatch.
[[nodiscard]] IndexSource LoadIndex(Session& session, const ScanProgress& progress = {});

// The load taken up again at the stamp's count check, where the fault handler sends
// the faults it answers with no restart (a missing index of a file that is no
// conference, an index that does not fit): the stamp is recorded (again) and the file
// scanned anew, so a broken or missing index mends itself.
// Scanned or InMemory.
IndexSource RescanIndex(Session& session, const ScanProgress& progress = {});

// Appends the stamp as the last line of "ORIGINAL.ZEK" (created when missing); a list
// already longer than 100 lines is deleted first, so it never holds more than 101.
void RecordStamp(std::string_view originalZek, std::string_view stamp);

}  // namespace viewer
