// A journal left in a data directory that no rollback can finish: its one record puts
// back a file where a folder now stands. Removing the folder lets it finish.
#pragma once

#include <filesystem>
#include <string>

#include "common/datastore/Journal.h"
#include "common/datastore/JournalFormat.h"
#include "tests/support/HostFiles.h"

namespace zek_test {

// The folder in the way: dataDir / "BLOCKED"; the record would write "kept" there.
inline std::filesystem::path WriteStuckJournal(const std::filesystem::path& dataDir) {
  const std::filesystem::path blocked = dataDir / "BLOCKED";
  std::filesystem::create_directories(blocked);
  const datastore::JournalRecord record{
      datastore::JournalKeep::Content, blocked.string(), 4, 1000, 0, "", "kept"};
  WriteHostFile(dataDir / std::string(datastore::kJournalFile),
                std::string(datastore::kJournalUnderWay) + datastore::EncodeJournalRecord(record));
  return blocked;
}

}  // namespace zek_test
