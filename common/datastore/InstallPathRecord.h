// The InstallPathRecord: the install directory carried inside a program's own
// executable file, where the setup program finds it by its marker text and
// rewrites the path field. Layout for a marker of m bytes:
//   0: item word | 2: ' ' '"' | 4: marker | 4+m: '"' 0
//   6+m: item word | 8+m: ' ' '"' | 10+m: 77-byte path field | 87+m: '"' 0 | 89+m: FF FF
//
// A program defines its record once, in initialised data that nothing else refers
// to by value, and reads it back through a volatile reference so that what the
// setup program wrote into the file is what the program sees:
//   [[gnu::used]] constinit volatile datastore::InstallPathRecord<18> kRecord =
//       datastore::MakeInstallPathRecord("<marker>");
// The marker text must occur nowhere else in that program.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/datastore/DataFiles.h"

namespace datastore {

inline constexpr std::size_t kPathFieldSize = 77;
// Bytes of the record around the marker and the path field.
inline constexpr std::size_t kRecordOverhead = 14 + kPathFieldSize;

constexpr std::size_t PathFieldOffset(std::size_t markerLength) {
  return 10 + markerLength;
}

template <std::size_t MarkerLength>
struct InstallPathRecord {
  unsigned char bytes[MarkerLength + kRecordOverhead];
};

// The item words' values carry no meaning; these tell the two items apart in a dump.
inline constexpr unsigned char kMarkerItemWord[2] = {0x01, 0x00};
inline constexpr unsigned char kPathItemWord[2] = {0x02, 0x00};

// The record as delivered: the path field holds "C:\ZEK\" and 70 spaces.
template <std::size_t N>
consteval InstallPathRecord<N - 1> MakeInstallPathRecord(const char (&marker)[N]) {
  constexpr std::size_t m = N - 1;
  InstallPathRecord<m> record{};
  unsigned char* out = record.bytes;
  std::size_t at = 0;
  auto put = [&](unsigned char byte) { out[at++] = byte; };
  put(kMarkerItemWord[0]);
  put(kMarkerItemWord[1]);
  put(' ');
  put('"');
  for (std::size_t i = 0; i < m; ++i) put(static_cast<unsigned char>(marker[i]));
  put('"');
  put(0);
  put(kPathItemWord[0]);
  put(kPathItemWord[1]);
  put(' ');
  put('"');
  for (std::size_t i = 0; i < kPathFieldSize; ++i) {
    put(i < kDefaultProgramDir.size() ? static_cast<unsigned char>(kDefaultProgramDir[i]) : ' ');
  }
  put('"');
  put(0);
  put(0xFF);
  put(0xFF);
  return record;
}

// The path field's text with trailing spaces removed (leading spaces stay).
std::string PathFieldText(const volatile unsigned char* field);

// ProgramDir as the record holds it.
template <std::size_t M>
std::string ReadInstallPath(const volatile InstallPathRecord<M>& record) {
  return PathFieldText(record.bytes + PathFieldOffset(M));
}

enum class RecordEdit {
  Done,
  MarkerMissing,    // the marker text does not occur in the bytes
  MarkerNotUnique,  // it occurs more than once: the record cannot be told apart
  BadLayout,        // it occurs once, but not inside a record
  PathTooLong,      // the path does not fit the 77-byte field
  PathHoldsMarker,  // the written field would hold the marker: the record could not be found
};

// Where the record whose marker is marker starts in an executable file's bytes.
std::optional<std::size_t> FindInstallPathRecord(std::string_view fileBytes,
                                                 std::string_view marker, RecordEdit* why);
// Writes path, padded with spaces, into the path field of the record found by its
// marker; every other byte stays as it was. On failure the bytes are unchanged.
// A path that puts the marker a second time into the bytes is refused, as the
// program's record could not be told apart afterwards.
RecordEdit RewriteInstallPath(std::string& fileBytes, std::string_view marker,
                              std::string_view path);
// The path field of the record in fileBytes, trailing spaces removed.
std::optional<std::string> ReadInstallPathFromFile(std::string_view fileBytes,
                                                   std::string_view marker);
// One line for a user: what went wrong with an edit.
std::string_view RecordEditText(RecordEdit result);

}  // namespace datastore
