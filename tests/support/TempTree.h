// A throw-away host folder for one test: unique under the temporary directory, so
// tests run side by side, and removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/support/HostFiles.h"

namespace zek_test {

class TempTree {
 public:
  // prefix starts the folder's name, to tell whose folder a leftover was; six
  // random characters follow.
  explicit TempTree(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
    // Canonical, so that host paths compare equal to the ones the file layer resolves.
    root_ = std::filesystem::canonical(pattern);
  }
  ~TempTree() {
    std::error_code error;
    // A test may have taken the owner's rights away from the root; removal needs them.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(root_, error);
    if (error) ADD_FAILURE() << "cannot remove " << root_ << ": " << error.message();
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // The host path of relative (the root itself when empty), as a string for drive maps.
  std::string Host(const std::filesystem::path& relative = {}) const {
    return relative.empty() ? root_.string() : (root_ / relative).string();
  }

  // Writes a file, making the folders on its way.
  void Write(const std::filesystem::path& relative, std::string_view bytes = "") const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    WriteHostFile(root_ / relative, bytes);
  }
  // The bytes of a file; empty when it is missing.
  std::string Read(const std::filesystem::path& relative) const {
    return ReadHostFile(root_ / relative);
  }
  void MakeDir(const std::filesystem::path& relative) const {
    std::filesystem::create_directories(root_ / relative);
  }
  bool Has(const std::filesystem::path& relative) const {
    return std::filesystem::exists(root_ / relative);
  }
  // The host names in a folder.
  std::set<std::string> Names(const std::filesystem::path& relative = {}) const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / relative))
      names.insert(entry.path().filename().string());
    return names;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace zek_test
