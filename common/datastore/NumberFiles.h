// Reading and writing the index and count files: lists of NumberLines (".rec",
// ".num") and files holding one NumberLine (".mes", the SavedCount).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace datastore {

// Appends value as one NumberLine; the file is created when missing.
void AppendNumber(std::string_view dosPath, std::int64_t value);
// Rewrites the file to hold exactly one NumberLine.
void WriteCount(std::string_view dosPath, std::int64_t value);

// The number on the first line; empty when the file is missing, empty, or its first
// line carries no number. Other read faults raise dosfs::DosFault.
std::optional<std::int64_t> ReadFirstNumber(std::string_view dosPath);
// A count file: missing, empty or without a number on its first line counts as 0.
std::int64_t ReadCount(std::string_view dosPath);
// Every line's number in order; a line without a number reads as 0. Throws
// dosfs::DosFault when the file cannot be read (kFileNotFound when missing).
std::vector<std::int64_t> ReadNumberList(std::string_view dosPath);

}  // namespace datastore
