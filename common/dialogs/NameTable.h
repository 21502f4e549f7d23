// The picker's table of file names: up to 2048 entries of exactly 12 characters
// (padded with spaces), directories in upper case and files in lower case, and
// the sort that orders them by their bytes.
#pragma once

#include <string>
#include <vector>

namespace dialogs {

constexpr int kMaxNames = 2048;
constexpr std::size_t kNameWidth = 12;

// Entry n of the table (from 1) is names[n - 1]; every entry is kNameWidth long.
using NameTable = std::vector<std::string>;

// The table form of a listed name: upper case for a directory, lower case
// otherwise (letters only), padded or cut to 12 characters.
std::string TableName(std::string name, bool directory);

// FILESORT: sorts entries 1 to count (count at most names.size()) in place in ascending
// byte order over all 12 characters: digits before upper-case directories before
// lower-case files.
void SortNames(NameTable& names, int count);

}  // namespace dialogs
