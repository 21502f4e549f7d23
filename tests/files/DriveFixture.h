// A temporary folder per test with drives C: and D: mapped to its "c" and "d"
// folders; A: stays unmapped. The process starts in "c".
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dosfs/dosfs.h"

class DriveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zek-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "c");
    std::filesystem::create_directories(root_ / "d");
    ASSERT_EQ(chdir((root_ / "c").c_str()), 0);
    MapDrives();
  }

  void TearDown() override {
    ASSERT_EQ(chdir("/"), 0);
    std::filesystem::remove_all(root_);
  }

  // C: and D: as above, then any further mappings ("E=/somewhere").
  void MapDrives(const std::string& more = "") {
    std::string map = "C=" + Host("c") + ",D=" + Host("d");
    if (!more.empty()) map += "," + more;
    dosfs::ConfigureDrives(map);
  }

  std::string Host(const std::string& relative) const { return (root_ / relative).string(); }

  void MakeDir(const std::string& relative) const {
    std::filesystem::create_directories(root_ / relative);
  }

  void MakeFile(const std::string& relative, const std::string& bytes) const {
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
  }

  std::string ReadHost(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Makes D:\WORK the current directory of the current drive D:.
  void WorkInD() {
    MakeDir("d/work");
    ASSERT_TRUE(dosfs::SelectDrive('D'));
    dosfs::ChangeDir("D:\\WORK");
  }

 private:
  std::filesystem::path root_;
};
