// Whole files on the host for tests: their bytes read back, or laid down at once.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

namespace zek_test {

// The bytes of a host file; empty when it is missing.
inline std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Polls a file another process writes until it holds at least the bytes wanted, for
// about five seconds; its bytes as last read.
inline std::string WaitForHostFileBytes(const std::filesystem::path& path, std::size_t wanted) {
  std::string bytes;
  for (int n = 0; n < 200 && bytes.size() < wanted; ++n) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    bytes = ReadHostFile(path);
  }
  return bytes;
}

// Makes or replaces a host file with exactly these bytes; a failed write fails the test.
inline void WriteHostFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  EXPECT_TRUE(out.good()) << "cannot write " << path;
}

}  // namespace zek_test
