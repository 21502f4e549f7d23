// A fresh temporary folder mapped as drive C: for tests that read and write files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dosfs/dosfs.h"

class TempDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zekds.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dosfs::ConfigureDrives("C=" + root_.string());
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // The DOS path of a file in the drive's root.
  static std::string Dos(const std::string& name) { return "C:\\" + name; }
  void Put(const std::string& hostName, const std::string& bytes) {
    std::ofstream(root_ / hostName, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& hostName) {
    std::ifstream in(root_ / hostName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path root_;
};
