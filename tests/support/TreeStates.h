// Every file under a folder, hidden ones included, with its bytes and exact
// modification time: to tell whether a change left the files exactly as they were,
// and to lay a recorded state down again.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/HostFiles.h"

namespace zek_test {

struct FileState {
  std::string bytes;
  std::filesystem::file_time_type time;  // the epoch when only bytes matter
  bool operator==(const FileState&) const = default;
};
// By path relative to the folder.
using TreeState = std::map<std::string, FileState>;

inline TreeState ReadTreeState(const std::filesystem::path& root) {
  TreeState state;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    state[std::filesystem::relative(entry.path(), root).string()] = {ReadHostFile(entry.path()),
                                                                     entry.last_write_time()};
  }
  return state;
}

// The state with every time left out.
inline TreeState BytesOnly(TreeState state) {
  for (auto& [name, file] : state) file.time = {};
  return state;
}

// Removes every file under root and writes the state's files with their times.
inline void WriteTreeState(const std::filesystem::path& root, const TreeState& state) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) std::filesystem::remove(entry.path());
  }
  for (const auto& [name, file] : state) {
    std::filesystem::create_directories((root / name).parent_path());
    WriteHostFile(root / name, file.bytes);
    std::filesystem::last_write_time(root / name, file.time);
  }
}

}  // namespace zek_test
