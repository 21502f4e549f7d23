// The interactive shell: the user's $SHELL (else /bin/sh) with the terminal, until the
// user leaves it. Users were told to type EXIT, so POSIX shells and bash get a
// start-up file that makes EXIT an alias of exit and then runs the user's own
// start-up file as usual; any other shell leaves on exit.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/shell/Commands.h"

namespace shell {
namespace {

constexpr std::string_view kPosixStartup =
    "if [ -n \"${ZEK_USER_ENV-}\" ]; then\n"
    "  ENV=$ZEK_USER_ENV; export ENV\n"
    "  eval \"[ -r \\\"$ENV\\\" ] && . \\\"$ENV\\\"\"\n"
    "else\n"
    "  unset ENV\n"
    "fi\n"
    "unset ZEK_USER_ENV\n"
    "alias EXIT=exit\n";

constexpr std::string_view kBashStartup =
    "if [ -f \"$HOME/.bashrc\" ]; then . \"$HOME/.bashrc\"; fi\n"
    "alias EXIT=exit\n";

constexpr std::string_view kPosixShells[] = {"sh", "dash", "ash", "ksh", "mksh", "yash"};

// A private start-up file, removed when the shell is done with it.
class StartupFile {
 public:
  explicit StartupFile(std::string_view text) {
    std::error_code error;
    std::filesystem::path dir = std::filesystem::temp_directory_path(error);
    if (error) dir = "/tmp";
    std::string pattern = (dir / "zek-shell-XXXXXX").string();
    int fd = mkstemp(pattern.data());
    if (fd < 0) return;
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    path_ = pattern;
    if (!written) Remove();
  }
  StartupFile(const StartupFile&) = delete;
  StartupFile& operator=(const StartupFile&) = delete;
  ~StartupFile() { Remove(); }
  // Empty when the file could not be written: the shell then starts without it.
  const std::string& Path() const { return path_; }

 private:
  void Remove() {
    if (!path_.empty()) unlink(path_.c_str());
    path_.clear();
  }
  std::string path_;
};

bool IsPosixShell(const std::string& name) {
  for (std::string_view shell : kPosixShells) {
    if (name == shell) return true;
  }
  return false;
}

}  // namespace

CommandResult RunInteractiveShell(const ShellContext& context) {
  const char* chosen = std::getenv("SHELL");
  std::string shellPath = (chosen != nullptr && chosen[0] == '/') ? chosen : "/bin/sh";
  std::string name = std::filesystem::path(shellPath).filename().string();

  if (name == "bash") {
    StartupFile startup(kBashStartup);
    if (startup.Path().empty()) return RunChild(shellPath, {shellPath}, {}, context);
    return RunChild(shellPath, {shellPath, "--rcfile", startup.Path(), "-i"}, {}, context);
  }
  if (IsPosixShell(name)) {
    StartupFile startup(kPosixStartup);
    if (startup.Path().empty()) return RunChild(shellPath, {shellPath}, {}, context);
    const char* userEnv = std::getenv("ENV");
    std::vector<EnvSetting> environment{{"ENV", startup.Path()}};
    if (userEnv != nullptr) {
      environment.push_back({"ZEK_USER_ENV", userEnv});
    } else {
      environment.push_back({"ZEK_USER_ENV", {}, true});
    }
    return RunChild(shellPath, {shellPath, "-i"}, environment, context);
  }
  return RunChild(shellPath, {shellPath}, {}, context);
}

}  // namespace shell
