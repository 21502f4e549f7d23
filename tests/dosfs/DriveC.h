// A throw-away host folder mapped as drive C: for one test, open to other users for
// the checks that drop root's rights, and the fault code a call raises.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/dosfs/dosfs.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/TempTree.h"
#include "tests/support/Unprivileged.h"

namespace dosfs_test {

namespace fs = std::filesystem;

class DriveC : public ::testing::Test {
 protected:
  void SetUp() override {
    zek_test::OpenToOthers(tree_.Root());
    dosfs::ConfigureDrives("C=" + tree_.Host());
  }

  zek_test::TempTree tree_{"zekdosfs-"};
  zek_test::ScopedCurrentDir cwd_;  // after tree_: the process leaves the tree before it goes
};

// The fault code a call raises, 0 when it raises none.
inline int FaultOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const dosfs::DosFault& fault) {
    return fault.code();
  }
  return 0;
}

}  // namespace dosfs_test
