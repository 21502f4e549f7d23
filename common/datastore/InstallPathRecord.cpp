// Reading the install-path record's field, and finding and rewriting the record
// inside the bytes of an executable file.
#include "common/datastore/InstallPathRecord.h"

#include <algorithm>

namespace datastore {

namespace {

// Checks every fixed byte of a record whose marker starts at markerAt.
bool HasRecordLayout(std::string_view bytes, std::size_t markerAt, std::size_t m) {
  // Testing markerAt first keeps the unsigned subtraction from wrapping. For an 18-byte marker the
  // record takes 18 + 91 = 109 bytes, all of which must lie inside the file before any is indexed.
  if (markerAt < 4 || markerAt - 4 + m + kRecordOverhead > bytes.size()) return false;
  const std::string_view record = bytes.substr(markerAt - 4, m + kRecordOverhead);
  const std::size_t field = PathFieldOffset(m);
  // The two item words are not compared, as their values carry no meaning. The casts matter where
  // char is signed: a 0xFF byte would otherwise compare as -1.
  return record[2] == ' ' && record[3] == '"' && record[4 + m] == '"' && record[5 + m] == '\0' &&
         record[8 + m] == ' ' && record[9 + m] == '"' && record[field + kPathFieldSize] == '"' &&
         record[field + kPathFieldSize + 1] == '\0' &&
         static_cast<unsigned char>(record[field + kPathFieldSize + 2]) == 0xFF &&
         static_cast<unsigned char>(record[field + kPathFieldSize + 3]) == 0xFF;
}

std::string TrimTrailingSpaces(std::string text) {
  const std::size_t end = text.find_last_not_of(' ');
  // Text of spaces only, or none at all, gives npos and is erased from 0, leaving it empty.
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// True when a new path field would make the marker occur where it did not: in the
// field, or across one of its ends.
bool FieldAddsMarker(std::string_view bytes, std::size_t field, std::string_view newField,
                     std::string_view marker) {
  // An occurrence crossing an end of the field has at most marker.size() - 1 bytes outside it, so
  // that much context on each side is enough. The record's own marker starts marker.size() + 6
  // bytes before the field and so never falls whole into this window. The marker must not be
  // empty, which the earlier search ensures.
  const std::size_t reach = marker.size() - 1;
  const std::size_t before = std::min(reach, field);
  std::string around(bytes.substr(field - before, before));
  around += newField;
  around += bytes.substr(field + kPathFieldSize, reach);
  return around.find(marker) != std::string::npos;
}

}  // namespace

std::string PathFieldText(const volatile unsigned char* field) {
  std::string text(kPathFieldSize, ' ');
  // Copied byte by byte, since the string constructors and memcpy do not take volatile data.
  for (std::size_t i = 0; i < kPathFieldSize; ++i) text[i] = static_cast<char>(field[i]);
  return TrimTrailingSpaces(std::move(text));
}

std::optional<std::size_t> FindInstallPathRecord(std::string_view fileBytes,
                                                 std::string_view marker, RecordEdit* why) {
  auto fail = [why](RecordEdit reason) {
    if (why != nullptr) *why = reason;
    return std::nullopt;
  };
  if (marker.empty()) return fail(RecordEdit::MarkerMissing);
  const std::size_t at = fileBytes.find(marker);
  if (at == std::string_view::npos) return fail(RecordEdit::MarkerMissing);
  // Searching from at + 1, not from the marker's end, also catches an occurrence that overlaps the
  // first.
  if (fileBytes.find(marker, at + 1) != std::string_view::npos) {
    return fail(RecordEdit::MarkerNotUnique);
  }
  if (!HasRecordLayout(fileBytes, at, marker.size())) return fail(RecordEdit::BadLayout);
  if (why != nullptr) *why = RecordEdit::Done;
  return at - 4;
}

RecordEdit RewriteInstallPath(std::string& fileBytes, std::string_view marker,
                              std::string_view path) {
  // This must precede the resize below, which would silently cut a longer path to 77 characters.
  if (path.size() > kPathFieldSize) return RecordEdit::PathTooLong;
  RecordEdit why = RecordEdit::Done;
  const std::optional<std::size_t> start = FindInstallPathRecord(fileBytes, marker, &why);
  if (!start) return why;
  std::string field(path);
  field.resize(kPathFieldSize, ' ');
  const std::size_t fieldAt = *start + PathFieldOffset(marker.size());
  // Checked before the replacement, so a refusal leaves fileBytes untouched.
  if (FieldAddsMarker(fileBytes, fieldAt, field, marker)) return RecordEdit::PathHoldsMarker;
  // Old and new field are both 77 bytes, so the file keeps its length and nothing after the field
  // moves.
  fileBytes.replace(fieldAt, kPathFieldSize, field);
  return RecordEdit::Done;
}

std::optional<std::string> ReadInstallPathFromFile(std::string_view fileBytes,
                                                   std::string_view marker) {
  const std::optional<std::size_t> start = FindInstallPathRecord(fileBytes, marker, nullptr);
  if (!start) return std::nullopt;
  return TrimTrailingSpaces(
      std::string(fileBytes.substr(*start + PathFieldOffset(marker.size()), kPathFieldSize)));
}

std::string_view RecordEditText(RecordEdit result) {
  switch (result) {
    case RecordEdit::Done:
      return "the install path was written";
    case RecordEdit::MarkerMissing:
      return "the program holds no install-path record";
    case RecordEdit::MarkerNotUnique:
      return "the program's record marker occurs more than once";
    case RecordEdit::BadLayout:
      return "the program's install-path record is damaged";
    case RecordEdit::PathTooLong:
      return "the install path is longer than 77 characters";
    case RecordEdit::PathHoldsMarker:
      return "the install path holds the program's record marker";
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return "unknown record edit result";
}

}  // namespace datastore
