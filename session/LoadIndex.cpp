// LoadIndex: the three ways to the message index of the loaded file.
#include "session/LoadIndex.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/datastore/FileStamp.h"
#include "common/datastore/TextFiles.h"
#include "session/ReadIndex.h"
#include "session/ReadMessage.h"
#include "session/SessionFiles.h"

namespace viewer {
namespace {

// Beyond this many lines the stamp list starts again empty.
constexpr std::size_t kMaxStampLines = 100;

// The stamp list's lines; none when it does not exist yet.
std::vector<std::string> StampLines(std::string_view originalZek) {
  if (!dosfs::Exists(originalZek)) return {};
  return datastore::ReadLines(originalZek);
}

IndexSource RecordStampAndScan(Session& session, const ScanProgress& progress) {
  try {
    RecordStamp(OriginalZekPath(session.state),
                datastore::FileStamp(MessageFilePath(session.state)));
    BuildIndex(session.state, progress);
  } catch (const dosfs::DosFault& fault) {
    // A read-only install still shows its files: the scan is kept for this session
    // only. A file that cannot be read fails again; in a writable install the fault
    // is the handler's, as it is no lasting state of the install.
    if (fault.code() != dosfs::kPathFileAccess || InstallIsWritable(session.state)) throw;
    session.index = ScanMessageFile(session.state, progress);
    return IndexSource::InMemory;
  }
  ReadIndex(session);
  return IndexSource::Scanned;
}

}  // namespace

void RecordStamp(std::string_view originalZek, std::string_view stamp) {
  if (StampLines(originalZek).size() > kMaxStampLines) dosfs::Delete(originalZek);
  datastore::AppendLine(originalZek, stamp);
}

IndexSource LoadIndex(Session& session, const ScanProgress& progress) {
  session.state.PreviousFile = session.state.CurrentFile;
  session.state.NoFileYet = false;
  ReleaseMessageIndex(session);
  if (IsConference(session.state.CurrentFile)) {
    ReadIndex(session);
    return IndexSource::Conference;
  }
  const std::string stamp = datastore::FileStamp(MessageFilePath(session.state));
  const std::vector<std::string> stamps = StampLines(OriginalZekPath(session.state));
  if (std::find(stamps.begin(), stamps.end(), stamp) != stamps.end()) {
    ReadIndex(session);
    return IndexSource::StampFound;
  }
  return RecordStampAndScan(session, progress);
}

IndexSource RescanIndex(Session& session, const ScanProgress& progress) {
  ReleaseMessageIndex(session);
  return RecordStampAndScan(session, progress);
}

}  // namespace viewer
