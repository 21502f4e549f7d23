// Checks that need an ordinary user: the tests run as root, and root passes every
// access check, so such a check runs in a child process as user and group "nobody".
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace zek_test {

inline constexpr uid_t kNobody = 65534;

// Results of RunUnprivileged that are not the check's own.
inline constexpr int kCheckDidNotExit = 252;
inline constexpr int kCheckThrew = 253;
inline constexpr int kRightsNotDropped = 255;

// Runs check in a child process, as "nobody" when we are root; its result (0-251)
// comes back as the child's exit status. Nothing the check changes in the process
// reaches the test.
inline int RunUnprivileged(const std::function<int()>& check) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(kRightsNotDropped);
    int result;
    try {
      result = check();
    } catch (...) {
      result = kCheckThrew;
    }
    _exit(result);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) throw std::runtime_error("waitpid failed");
  return WIFEXITED(status) ? WEXITSTATUS(status) : kCheckDidNotExit;
}

// Lets other users list and enter folder, so an unprivileged check can reach what
// lies inside.
inline void OpenToOthers(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

}  // namespace zek_test
