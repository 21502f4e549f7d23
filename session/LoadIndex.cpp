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

void RecordStampAndScan(Session& session, const ScanProgress& progress) {
  RecordStamp(OriginalZekPath(session.state), datastore::FileStamp(MessageFilePath(session.state)));
  BuildIndex(session.state, progress);
  ReadIndex(session);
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
  RecordStampAndScan(session, progress);
  return IndexSource::Scanned;
}

void RescanIndex(Session& session, const ScanProgress& progress) {
  ReleaseMessageIndex(session);
  RecordStampAndScan(session, progress);
}

}  // namespace viewer
