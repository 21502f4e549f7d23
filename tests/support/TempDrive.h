// Temporary DOS drives for tests: a throw-away host folder whose folders are mapped
// as drive letters, the process standing on the first of them. The working directory
// the test started in comes back before the folder is removed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dosfs/dosfs.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/TempTree.h"
#include "tests/support/Unprivileged.h"

namespace zek_test {

struct DriveFolder {
  char letter;
  std::string folder;  // under the root; empty for the root itself
};

class TempDrive : public TempTree {
 public:
  // Makes the folders, moves the process into the first drive's folder and maps the
  // drives, so the first is the current drive, at its root. The root is open to
  // other users, for checks that drop root's rights.
  explicit TempDrive(std::vector<DriveFolder> drives = {{'C', ""}})
      : TempTree("zekdrive-"), drives_(std::move(drives)) {
    OpenToOthers(Root());
    for (const DriveFolder& drive : drives_) MakeDir(drive.folder);
    std::filesystem::current_path(Root() / drives_.front().folder);
    MapDrives();
  }

  // Maps the drives again, then any further mappings ("E=/somewhere").
  void MapDrives(const std::string& more = "") const {
    std::string map;
    for (const DriveFolder& drive : drives_)
      map += std::string(map.empty() ? "" : ",") + drive.letter + "=" + Host(drive.folder);
    if (!more.empty()) map += "," + more;
    dosfs::ConfigureDrives(map);
  }

  // The DOS path of a file in C:'s root.
  static std::string Dos(std::string_view name) { return "C:\\" + std::string(name); }

 private:
  std::vector<DriveFolder> drives_;
  ScopedCurrentDir cwd_;  // ends before the tree: the process leaves it before it goes
};

// A test over one temporary drive C:.
class TempDriveTest : public ::testing::Test {
 protected:
  TempDriveTest() = default;
  explicit TempDriveTest(std::vector<DriveFolder> drives) : tree_(std::move(drives)) {}
  static std::string Dos(std::string_view name) { return TempDrive::Dos(name); }

  TempDrive tree_;
};

// A test over C: and D: on the folders "c" and "d", standing in C:; A: stays unmapped.
class TwoDriveTest : public TempDriveTest {
 protected:
  TwoDriveTest() : TempDriveTest({{'C', "c"}, {'D', "d"}}) {}

  // Makes D:\WORK the current directory of the current drive D:.
  void WorkInD() {
    tree_.MakeDir("d/work");
    ASSERT_TRUE(dosfs::SelectDrive('D'));
    dosfs::ChangeDir("D:\\WORK");
  }
};

}  // namespace zek_test
