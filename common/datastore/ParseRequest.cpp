// Reading the lines of "zekpbbs.dat".
#include "common/datastore/ParseRequest.h"

namespace datastore {

// Interprets request lines already read into memory, by position alone; lines after the second are
// ignored.
std::optional<ParseRequest> ParseRequestOf(const std::vector<std::string>& lines) {
  if (lines.size() < 2) return std::nullopt;
  return ParseRequest{lines[0], lines[1]};
}

std::optional<std::string> ListedDirectoryOf(const std::vector<std::string>& lines) {
  if (lines.empty()) return std::nullopt;
  std::string dir = lines.front();
  // Removes one backslash at most: "C:\" gives "C:", and an empty line stays empty.
  if (!dir.empty() && dir.back() == '\\') dir.pop_back();
  return dir;
}

}  // namespace datastore
