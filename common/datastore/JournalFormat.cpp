// Writing and reading the rollback journal's records.
#include "common/datastore/JournalFormat.h"

#include <charconv>
#include <cstdio>

namespace datastore {
namespace {

// Turns journal records into bytes and back. Encoding joins the fields as text, hashes them with
// the payload and puts the checksum at the end of the field line; decoding walks the same layout
// and hashes the stored text again, so both sides must agree on field order and spacing. Encoding
// yields single records without the journal's header, which decoding expects in front of them.
constexpr int kFieldCount = 7;

// Hashing the two parts in turn gives the same result as hashing them joined, so neither caller
// has to build one string.
std::uint64_t Fnv1a(std::string_view first, std::string_view second) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::string_view part : {first, second}) {
    for (const char c : part) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

// Negative times are written as their unsigned 64-bit value: -1 second becomes
// 18446744073709551615, and the cast back in DecodeRecord restores -1.
std::string Fields(const JournalRecord& r) {
  std::string fields(1, static_cast<char>(r.keep));
  for (const std::uint64_t value :
       {r.length, static_cast<std::uint64_t>(r.seconds), static_cast<std::uint64_t>(r.nanoseconds),
        static_cast<std::uint64_t>(r.hostPath.size()),
        static_cast<std::uint64_t>(r.parkedPath.size()),
        static_cast<std::uint64_t>(r.content.size())}) {
    fields += ' ';
    fields += std::to_string(value);
  }
  return fields;
}

bool IsKeep(char c) {
  return c == 'A' || c == 'K' || c == 'N' || c == 'P';
}

// One record at the front of bytes; consumed tells how many bytes it took.
std::optional<JournalRecord> DecodeRecord(std::string_view bytes, std::size_t& consumed) {
  const std::size_t lineEnd = bytes.find('\n');
  if (lineEnd == std::string_view::npos || lineEnd < 2 || !IsKeep(bytes[0]) || bytes[1] != ' ')
    return std::nullopt;
  const std::string_view line = bytes.substr(0, lineEnd);
  std::uint64_t values[kFieldCount] = {};
  const char* at = line.data() + 2;
  const char* end = line.data() + line.size();
  for (int i = 0; i < kFieldCount; ++i) {
    // The checksum is the last field and the only one in hexadecimal.
    const int base = i == kFieldCount - 1 ? 16 : 10;
    const auto [next, error] = std::from_chars(at, end, values[i], base);
    if (error != std::errc() || (i < kFieldCount - 1 && (next == end || *next != ' ')))
      return std::nullopt;
    at = next + (i < kFieldCount - 1 ? 1 : 0);
  }
  if (at != end) return std::nullopt;
  const std::uint64_t pathSize = values[3], parkedSize = values[4], contentSize = values[5];
  const std::uint64_t payloadSize = pathSize + parkedSize + contentSize;
  const std::string_view rest = bytes.substr(lineEnd + 1);
  // Each size is checked alone first, because the sum of three damaged sizes could wrap round to a
  // small number. The length test also keeps rest[payloadSize] in range.
  if (pathSize > rest.size() || parkedSize > rest.size() || contentSize > rest.size() ||
      payloadSize + 1 > rest.size() || rest[payloadSize] != '\n')
    return std::nullopt;
  const std::string_view payload = rest.substr(0, payloadSize);
  // Cutting at the last space leaves exactly the text Fields() produced, which is what the
  // checksum was taken over.
  const std::string_view fields = line.substr(0, line.rfind(' '));
  if (Fnv1a(fields, payload) != values[6]) return std::nullopt;

  JournalRecord record;
  record.keep = static_cast<JournalKeep>(bytes[0]);
  record.length = values[0];
  record.seconds = static_cast<std::int64_t>(values[1]);
  record.nanoseconds = static_cast<std::int64_t>(values[2]);
  record.hostPath = payload.substr(0, pathSize);
  record.parkedPath = payload.substr(pathSize, parkedSize);
  record.content = payload.substr(pathSize + parkedSize);
  // Counts both line feeds: a 40-byte field line with a 15-byte payload takes 40 + 1 + 15 + 1 = 57
  // bytes.
  consumed = lineEnd + 1 + payloadSize + 1;
  return record;
}

}  // namespace

std::string EncodeJournalRecord(const JournalRecord& record) {
  const std::string fields = Fields(record);
  const std::string payload = record.hostPath + record.parkedPath + record.content;
  char checksum[17];
  std::snprintf(checksum, sizeof checksum, "%016llx",
                static_cast<unsigned long long>(Fnv1a(fields, payload)));
  return fields + ' ' + checksum + '\n' + payload + '\n';
}

std::optional<JournalContents> DecodeJournal(std::string_view bytes) {
  JournalContents contents;
  if (bytes.substr(0, kJournalComplete.size()) == kJournalComplete) {
    contents.complete = true;
  } else if (bytes.substr(0, kJournalUnderWay.size()) != kJournalUnderWay) {
    return std::nullopt;
  }
  // Both headers are nine bytes long, so one length serves for either.
  bytes.remove_prefix(kJournalUnderWay.size());
  std::size_t consumed = 0;
  while (std::optional<JournalRecord> record = DecodeRecord(bytes, consumed)) {
    contents.records.push_back(std::move(*record));
    bytes.remove_prefix(consumed);
  }
  return contents;
}

}  // namespace datastore
