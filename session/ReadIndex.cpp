// ReadIndex: the three index files, checked against the message file before use.
#include "session/ReadIndex.h"

#include <optional>
#include <string>
#include <utility>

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

MessageIndex IndexOf(datastore::IndexLists&& lists) {
  // Element 0 is never used: it goes in front, the lists' memory taken over.
  MessageIndex index;
  index.MessageCount = static_cast<int>(lists.starts.size());
  lists.starts.insert(lists.starts.begin(), 0);
  lists.lineCounts.insert(lists.lineCounts.begin(), 0);
  index.MsgStart = std::move(lists.starts);
  index.MsgLineCount = std::move(lists.lineCounts);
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

  session.index = IndexOf(std::move(lists));
}

}  // namespace viewer
