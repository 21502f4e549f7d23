// Fuzzes setupzek's search for the install-path record in a program's bytes and the
// rewrite of its path field: a record is found only where its marker occurs once inside
// a whole record, a refused edit changes nothing, and a done edit changes the path field
// alone, so that the program and the next setup read back the path that was written.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/datastore/InstallPathRecord.h"
#include "fuzz/FuzzCheck.h"

namespace {

using fuzz::Check;

constexpr auto kShortRecord = datastore::MakeInstallPathRecord("MARK");
constexpr auto kCaptureRecord = datastore::MakeInstallPathRecord("This is unique no?");
constexpr auto kSavedListRecord = datastore::MakeInstallPathRecord("This is something else");

struct Marker {
  std::string_view text;
  std::string_view deliveredRecord;
};

template <typename Record>
constexpr std::string_view BytesOf(const Record& record) {
  return {reinterpret_cast<const char*>(record.bytes), sizeof record.bytes};
}

const Marker kMarkers[] = {
    {"MARK", BytesOf(kShortRecord)},
    {"This is unique no?", BytesOf(kCaptureRecord)},
    {"This is something else", BytesOf(kSavedListRecord)},
};

std::string WithoutTrailingSpaces(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

void CheckFound(std::string_view bytes, std::string_view marker, std::size_t start) {
  Check(bytes.substr(start + 4, marker.size()) == marker);
  Check(bytes.find(marker) == start + 4);
  Check(bytes.find(marker, start + 5) == std::string_view::npos);
  Check(start + marker.size() + datastore::kRecordOverhead <= bytes.size());
}

}  // namespace

// Byte 0 picks the marker (bits 0-1) and whether a delivered record is put into the
// program (bit 2), byte 1 is the length of the path, byte 2 where the record goes;
// then the path, then the program's bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const Marker& marker = kMarkers[(data[0] & 3) % std::size(kMarkers)];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  const std::string_view path = rest.substr(0, data[1]);
  std::string program(rest.substr(path.size()));
  if (data[0] & 4) {
    program.insert(std::min<std::size_t>(data[2], program.size()), marker.deliveredRecord);
  }

  datastore::RecordEdit why = datastore::RecordEdit::Done;
  const std::optional<std::size_t> start =
      datastore::FindInstallPathRecord(program, marker.text, &why);
  Check(start.has_value() == (why == datastore::RecordEdit::Done));
  if (program.find(marker.text) == std::string::npos)
    Check(why == datastore::RecordEdit::MarkerMissing);
  if (start) CheckFound(program, marker.text, *start);

  std::string edited = program;
  const datastore::RecordEdit result = datastore::RewriteInstallPath(edited, marker.text, path);
  if (path.size() > datastore::kPathFieldSize) {
    Check(result == datastore::RecordEdit::PathTooLong);
  } else if (why != datastore::RecordEdit::Done) {
    Check(result == why);
  }
  if (result != datastore::RecordEdit::Done) Check(edited == program);
  if (!start || path.size() > datastore::kPathFieldSize) return 0;

  // The edit as it would be made; refused exactly when it would repeat the marker.
  const std::size_t field = *start + datastore::PathFieldOffset(marker.text.size());
  std::string padded(path);
  padded.resize(datastore::kPathFieldSize, ' ');
  std::string expected = program;
  expected.replace(field, datastore::kPathFieldSize, padded);
  const bool repeatsMarker = expected.find(marker.text, *start + 5) != std::string::npos;
  Check(result ==
        (repeatsMarker ? datastore::RecordEdit::PathHoldsMarker : datastore::RecordEdit::Done));
  if (result != datastore::RecordEdit::Done) return 0;
  Check(edited == expected);

  const std::optional<std::size_t> again =
      datastore::FindInstallPathRecord(edited, marker.text, nullptr);
  Check(again == start);
  Check(datastore::ReadInstallPathFromFile(edited, marker.text) == WithoutTrailingSpaces(path));
  return 0;
}
