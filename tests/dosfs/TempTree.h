// A throw-away host folder mapped as drive C: for one test, with helpers to lay out
// files in it, and a way to run a check as an unprivileged user.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/dosfs/dosfs.h"

namespace dosfs_test {

namespace fs = std::filesystem;

class TempTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zekdosfs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = fs::canonical(pattern);
    // Other users may look in, for the checks that drop root's rights.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    savedCwd_ = fs::current_path();
    dosfs::ConfigureDrives("C=" + root_.string());
  }
  void TearDown() override {
    fs::current_path(savedCwd_);
    std::error_code ignored;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
  }

  std::string Host(const std::string& relative = "") const {
    return relative.empty() ? root_.string() : (root_ / relative).string();
  }
  void MakeFile(const std::string& relative, const std::string& bytes = "") const {
    fs::create_directories(fs::path(Host(relative)).parent_path());
    std::ofstream out(Host(relative), std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << relative;
  }
  void MakeFolder(const std::string& relative) const { fs::create_directories(Host(relative)); }
  std::string HostBytes(const std::string& relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root_;
  fs::path savedCwd_;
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

// Runs check as user and group "nobody" when we are root (root passes every access
// check), in a child process; its result comes back as the exit status (0-255).
inline int RunUnprivileged(const std::function<int()>& check) {
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(255);
    int result = 254;
    try {
      result = check();
    } catch (...) {
      result = 253;
    }
    _exit(result);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 252;
}

}  // namespace dosfs_test
