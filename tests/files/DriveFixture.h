// A temporary folder per test with drives C: and D: mapped to its "c" and "d"
// folders; A: stays unmapped. The process starts in "c".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dosfs/dosfs.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/TempTree.h"

class DriveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.MakeDir("c");
    tree_.MakeDir("d");
    std::filesystem::current_path(tree_.Root() / "c");
    MapDrives();
  }

  // C: and D: as above, then any further mappings ("E=/somewhere").
  void MapDrives(const std::string& more = "") {
    std::string map = "C=" + tree_.Host("c") + ",D=" + tree_.Host("d");
    if (!more.empty()) map += "," + more;
    dosfs::ConfigureDrives(map);
  }

  // Makes D:\WORK the current directory of the current drive D:.
  void WorkInD() {
    tree_.MakeDir("d/work");
    ASSERT_TRUE(dosfs::SelectDrive('D'));
    dosfs::ChangeDir("D:\\WORK");
  }

  zek_test::TempTree tree_{"zek-test-"};
  zek_test::ScopedCurrentDir cwd_;  // after tree_: the process leaves the tree before it goes
};
