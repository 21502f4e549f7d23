// The process's working directory kept for a scope: a test may move into its own
// folder, and the directory it started in comes back when the scope ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace zek_test {

class ScopedCurrentDir {
 public:
  ScopedCurrentDir() : saved_(std::filesystem::current_path()) {}
  ~ScopedCurrentDir() {
    std::error_code error;
    std::filesystem::current_path(saved_, error);
    if (error) ADD_FAILURE() << "cannot go back to " << saved_ << ": " << error.message();
  }
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

 private:
  std::filesystem::path saved_;
};

}  // namespace zek_test
