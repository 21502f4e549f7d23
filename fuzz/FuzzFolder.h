// A temporary folder for a fuzzer's files, made once at start-up and removed when the
// process exits (scripts/test.sh also runs the fuzzers under a TMPDIR of its own).
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

// A new folder named prefix-XXXXXX in the temporary folder; aborts when none can be made.
inline std::filesystem::path TempFolderRemovedAtExit(const std::string& prefix) {
  static std::filesystem::path folder;
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) abort();
  folder = pattern;
  std::atexit([] {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  });
  return folder;
}

}  // namespace fuzz
