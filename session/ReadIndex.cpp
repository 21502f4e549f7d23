// ReadIndex: the three index files, checked against the message file before use.
#include "session/ReadIndex.h"

#include <optional>
#include <string>

#include "common/datastore/MessageIndex.h"
#include "session/SessionFiles.h"

namespace viewer {
namespace {

// The file a misfit is found in, for the fault to name.
const std::string& MisfitPath(const datastore::IndexFiles& files, const std::string& textPath,
                              datastore::IndexPart part) {
  switch (part) {
    case datastore::IndexPart::Count:
      return files.mes;
    case datastore::IndexPart::Starts:
      return files.rec;
    case datastore::IndexPart::LineCounts:
      return files.num;
    case datastore::IndexPart::MessageFile:
      break;
  }
  return textPath;
}

}  // namespace

MessageIndex IndexOf(const datastore::IndexLists& lists) {
  MessageIndex index;
  index.MessageCount = static_cast<int>(lists.starts.size());
  index.MsgStart.reserve(lists.starts.size() + 1);
  index.MsgStart.push_back(0);
  index.MsgStart.insert(index.MsgStart.end(), lists.starts.begin(), lists.starts.end());
  index.MsgLineCount.reserve(lists.lineCounts.size() + 1);
  index.MsgLineCount.push_back(0);
  index.MsgLineCount.insert(index.MsgLineCount.end(), lists.lineCounts.begin(),
                            lists.lineCounts.end());
  index.MsgState.assign(index.MessageCount + 1, MsgStateValue::Nothing);
  index.Partial = lists.partial;
  return index;
}

void ThrowIndexMismatch(std::string_view dosPath, std::string_view why) {
  throw dosfs::DosFault(kIndexMismatch, std::string(dosPath) + ": " + std::string(why));
}

void ReadIndex(Session& session) {
  const datastore::IndexFiles files = IndexFilesOf(session.state);
  const datastore::IndexNumbers numbers = datastore::ReadIndexNumbers(files);
  const std::string textPath = MessageFilePath(session.state);
  // The index files alone can be wrong before the message file is opened at all.
  std::optional<datastore::IndexMisfit> misfit = datastore::CheckIndexNumbers(numbers);
  datastore::IndexLists lists;
  if (!misfit) {
    dosfs::File text(textPath, dosfs::OpenMode::Read);
    misfit = datastore::FitIndex(numbers, text, text.Size(), lists);
  }
  if (misfit) ThrowIndexMismatch(MisfitPath(files, textPath, misfit->part), misfit->why);

  session.index = IndexOf(lists);
}

}  // namespace viewer
