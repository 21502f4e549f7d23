// The rollback journal's bytes. A header line, then one record per file the
// operation is about to change, each followed by the bytes it needs:
//   "ZEKJRNL1\n"   (an operation under way; "ZEKDONE1\n" once it is complete)
//   "<keep> <length> <seconds> <nanoseconds> <path bytes> <parked bytes> <content bytes>
//    <checksum>\n" <path><parked path><content> "\n"
// The checksum (FNV-1a, 16 hex digits) covers the record's fields and its bytes, so a
// record cut short by a crash is recognised; reading stops at the first such record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datastore {

// How a record puts its file back.
enum class JournalKeep : char {
  Length = 'A',   // existed: cut back to its length, given back its time
  Content = 'K',  // existed: its whole content and time written back
  Absent = 'N',   // did not exist: deleted
  Parked = 'P',   // existed and is set aside under parkedPath: put back in place
};

struct JournalRecord {
  JournalKeep keep = JournalKeep::Absent;
  std::string hostPath;
  std::uint64_t length = 0;
  std::int64_t seconds = 0;  // modification time before the change
  std::int64_t nanoseconds = 0;
  std::string parkedPath;
  std::string content;
  bool operator==(const JournalRecord&) const = default;
};

inline constexpr std::string_view kJournalUnderWay = "ZEKJRNL1\n";
inline constexpr std::string_view kJournalComplete = "ZEKDONE1\n";

std::string EncodeJournalRecord(const JournalRecord& record);

struct JournalContents {
  bool complete = false;  // the operation finished; only its parked files remain to go
  std::vector<JournalRecord> records;
};

// The header and every whole record before the first damaged one. Empty when the
// header itself is missing or cut: such a journal was never written out, so no file
// had been changed yet.
std::optional<JournalContents> DecodeJournal(std::string_view bytes);

}  // namespace datastore
