// Whole-line reading and appending of the shared text files (stamp lists such as
// "ORIGINAL.ZEK" and "CONFDATE.DAT").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/datastore/DataFiles.h"

namespace datastore {

// Every line of the file (see LineReader for line ends). Throws dosfs::DosFault
// (kFileNotFound when missing; kBadFileMode for a device or more than maxBytes).
std::vector<std::string> ReadLines(std::string_view dosPath,
                                   std::uint64_t maxBytes = kMaxDataFileBytes);
// True when some line of the file equals text exactly; false for a missing file.
bool FileHasLine(std::string_view dosPath, std::string_view text);
// Appends text and CR LF, creating the file when missing. A last line left without
// its CR LF by another writer is ended first, so the new line stays a line of its own.
void AppendLine(std::string_view dosPath, std::string_view text);
// The lines joined, each followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace datastore
