// DOS file specifications: qualifying a typed specification, splitting one into
// drive, path and name, naming a copy by a wildcard pattern, and the wildcard copy.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// EXTFSPEC: the fully qualified upper-case form of spec ("D:\WORK\NOTES.TXT"); defaultExt is
// added to a final name without a dot, a directory becomes "...\*.*". Returns -1
// (invalid; fullSpec empty or just the drive and "\"), 0, 1 (no such drive) or 2 (the
// directory part does not exist). The current drive is never changed.
int ExpandFileSpec(std::string_view spec, std::string_view defaultExt, std::string& fullSpec);

struct FileSpecParts {
  std::string drive;  // the letter, or empty
  std::string path;   // without a trailing "\" ("\" alone at the root), or empty
  std::string name;   // everything after the last "\"
};
// PARSEFSP: spec split at its drive and its last "\".
FileSpecParts SplitFileSpec(std::string_view spec);

// FORCEMAT: the name a copy of name gets under the wildcard pattern: "*.BAK" makes FOO.TXT
// FOO.BAK. The result always holds the dot.
std::string NameByPattern(std::string_view pattern, std::string_view name);

// FILECOPY: copies every ordinary or read-only file matching source to dest (a directory, a
// name or a wildcard pattern), each keeping its date and time. count and bytes
// describe the files copied completely. Returns 0, -1 (invalid, or several files onto
// one), -2 (a file onto itself) or the code of the failing search or copy.
int CopyMatchingFiles(std::string_view source, std::string_view dest, int& count,
                      std::int64_t& bytes);

}  // namespace files
