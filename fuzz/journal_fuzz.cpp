// Fuzzes the journal reader, which reads whatever a crash left on the disk: it never
// fails on any bytes, and every record it accepts is written back as one that reads
// as the same record.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/datastore/JournalFormat.h"
#include "fuzz/FuzzCheck.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<datastore::JournalContents> contents = datastore::DecodeJournal(bytes);
  if (!contents) return 0;
  std::string again(contents->complete ? datastore::kJournalComplete : datastore::kJournalUnderWay);
  for (const datastore::JournalRecord& record : contents->records)
    again += datastore::EncodeJournalRecord(record);
  const std::optional<datastore::JournalContents> reread = datastore::DecodeJournal(again);
  Check(reread && reread->complete == contents->complete && reread->records == contents->records);
  return 0;
}
