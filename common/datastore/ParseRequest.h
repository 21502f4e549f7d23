// "zekpbbs.dat", the request zekview writes before it runs zekcheck: line 1 the
// directory the message file was opened from (with its trailing backslash), line 2
// the file's name. The check reads both lines; the conference list reads line 1 only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace datastore {

struct ParseRequest {
  std::string fileDir;
  std::string fileName;
};

// The request in the file's lines; none when it has fewer than two.
std::optional<ParseRequest> ParseRequestOf(const std::vector<std::string>& lines);

// The directory of line 1 less its trailing backslash; none when the file has no line.
std::optional<std::string> ListedDirectoryOf(const std::vector<std::string>& lines);

}  // namespace datastore
