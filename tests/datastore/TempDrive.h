// A fresh temporary folder mapped as drive C: for tests that read and write files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/dosfs/dosfs.h"
#include "tests/support/TempTree.h"

class TempDrive : public ::testing::Test {
 protected:
  void SetUp() override { dosfs::ConfigureDrives("C=" + tree_.Host()); }

  // The DOS path of a file in the drive's root.
  static std::string Dos(const std::string& name) { return "C:\\" + name; }

  zek_test::TempTree tree_{"zekds."};
};
