// What a file looked like before a capture changed it, so that a failed capture can
// put every file back: its length for files that are appended to, its bytes for
// files that are rewritten.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace capture {

struct FileSnapshot {
  std::string path;
  bool existed = false;
  std::uint64_t length = 0;
  std::filesystem::file_time_type time;  // put back with the bytes
  bool keepsBytes = false;
  std::string bytes;
};

// Throws dosfs::DosFault when the file exists but cannot be read.
FileSnapshot SnapshotForAppend(std::string_view dosPath);
FileSnapshot SnapshotForRewrite(std::string_view dosPath);

// Puts the file back as it was: cut to its old length or rewritten with its old
// bytes, and given its old date and time; or deleted when it did not exist. False
// when that failed.
bool RestoreSnapshot(const FileSnapshot& snapshot) noexcept;

}  // namespace capture
