// The check mode: the request "zekpbbs.dat", the message file's index files, the
// BBS line of each message, and the registry's growth and backup.
#include "checker/CheckMode.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_set>

#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/Journal.h"
#include "common/datastore/LineReader.h"
#include "common/datastore/NumberFiles.h"
#include "common/datastore/ParseRequest.h"
#include "common/datastore/TextFiles.h"
#include "platform/dosfs/dosfs.h"

namespace checker {
namespace {

constexpr std::string_view kCheckingText = "Checking for New BBS'";
constexpr int kCheckingRow = 24;
constexpr int kTextColumn = 2;
// Enough for the two header lines read at each start offset; longer lines only
// take more reads.
constexpr std::size_t kHeaderReadSize = 1024;

std::optional<datastore::ParseRequest> ReadParseRequest(std::string_view programDir) {
  return datastore::ParseRequestOf(
      datastore::ReadLines(ProgramFile(programDir, datastore::kParseBbsFile)));
}

// The message count of ".mes", stored as a 16-bit integer; a count that is missing,
// negative or wider than that is no count.
std::optional<int> ReadMessageCount(const std::string& mesPath) {
  const std::optional<std::int64_t> value = datastore::ReadFirstNumber(mesPath);
  if (!value || *value < 0 || *value > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<int>(*value);
}

// The first two lines of the message starting at the 1-based offset; empty when the
// file ends first.
struct MessageStart {
  std::string first;
  std::string second;
};

std::optional<MessageStart> ReadMessageStart(dosfs::File& file, std::int64_t offset) {
  if (offset < 1) return std::nullopt;
  file.Seek(static_cast<std::uint64_t>(offset - 1));
  datastore::LineReader reader(file, kHeaderReadSize);
  MessageStart start;
  if (!reader.Next(start.first) || !reader.Next(start.second)) return std::nullopt;
  return start;
}

// Whether line 2 is a BBS line. A SeparatorLine there is the next message's first line
// (this one had a single line), and a first message that does not begin with one is a
// preamble before the first header.
bool NamesBbs(const MessageStart& start, bool firstMessage) {
  if (start.second == datastore::kSeparatorLine) return false;
  return !firstMessage || start.first == datastore::kSeparatorLine;
}

// The BBS line of every message of the requested file that names one, in message order.
std::optional<std::vector<std::string>> ReadBbsLines(const datastore::ParseRequest& request,
                                                     std::string_view programDir) {
  const std::string base = datastore::MessageFileBase(request.fileName);
  const datastore::IndexFiles index =
      datastore::IndexFilesFor(datastore::DataDir(request.fileDir), base);
  const std::optional<int> count = ReadMessageCount(index.mes);
  if (!count) return std::nullopt;
  const std::vector<std::int64_t> offsets = datastore::ReadNumberList(index.rec);
  if (offsets.size() < static_cast<std::size_t>(*count)) return std::nullopt;

  dosfs::File messages(
      ProgramFile(programDir, base + std::string(datastore::kMessageFileExtension)),
      dosfs::OpenMode::Read);
  std::vector<std::string> bbsLines;
  bbsLines.reserve(static_cast<std::size_t>(*count));
  for (int j = 0; j < *count; ++j) {
    std::optional<MessageStart> start =
        ReadMessageStart(messages, offsets[static_cast<std::size_t>(j)]);
    if (!start) return std::nullopt;
    if (NamesBbs(*start, j == 0)) bbsLines.push_back(std::move(start->second));
  }
  messages.Close();
  return bbsLines;
}

bool RegisterNewBbses(std::string_view programDir) {
  const std::optional<datastore::ParseRequest> request = ReadParseRequest(programDir);
  if (!request) return false;
  // The new lines and the backup land together or not at all: a line cut short by a
  // full disk would stand in the registry for good, numbered like a BBS. The message
  // file is read under the same lock, so a capture still under way (or one that died
  // and is rolled back here) never lends its board.
  datastore::Journal journal(datastore::DataDir(programDir), datastore::kLockWait);
  if (journal.Started() != datastore::JournalStart::Ready) return false;
  const std::optional<std::vector<std::string>> bbsLines = ReadBbsLines(*request, programDir);
  if (!bbsLines) return false;
  const std::string registry = ProgramFile(programDir, datastore::kBbsRegistry);
  const std::string backup = ProgramFile(programDir, datastore::kBbsRegistryBackup);
  try {
    journal.Declare({{registry, datastore::JournalChange::Append},
                     {backup, datastore::JournalChange::Rewrite}});
    for (const std::string& line : NewBbsLines(*bbsLines, datastore::ReadLines(registry)))
      journal.AppendLine(registry, line);
    journal.Copy(registry, backup);
    journal.Commit();
  } catch (const dosfs::DosFault&) {
    // Put back or not, the check failed; a journal left behind is finished at the
    // next start.
    journal.Rollback();
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> NewBbsLines(const std::vector<std::string>& bbsLines,
                                     const std::vector<std::string>& registryLines) {
  // A set of the lines seen, not a marker text in the list, so that no BBS line is
  // mistaken for "already registered".
  std::unordered_set<std::string> known(registryLines.begin(), registryLines.end());
  std::vector<std::string> fresh;
  for (const std::string& line : bbsLines) {
    if (known.insert(line).second) fresh.push_back(line);
  }
  return fresh;
}

ModeEnd CheckMode(std::string_view programDir) {
  console::Locate(kCheckingRow, kTextColumn);
  console::Print(kCheckingText);
  bool registered = false;
  try {
    registered = RegisterNewBbses(programDir);
  } catch (const dosfs::DosFault&) {
    registered = false;  // a missing file or a failed read or write: nothing to see
  }
  if (!registered) return ModeEnd::NothingToSee;
  console::FlushKeys();
  return ModeEnd::Done;
}

}  // namespace checker
