// Programs started by fork and exec with an argv (never through a host shell), the
// terminal handed over to them, and waited for. While a child runs, Ctrl-C and
// Ctrl-\ belong to it: the interpreter ignores them, as a DOS program's caller did.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/shell/Commands.h"

// Runs a host program in the terminal and reports how it ended. RunSuiteProgram turns the program
// directory into a host path for RunChild, which builds the argument and environment arrays,
// ignores the keyboard signals, forks and waits. The child puts the signals back and execs; if
// that fails it sends errno through a pipe, so the parent can tell a program that never began from
// one that exited with 127. Signals and screen are restored before the outcome is judged.
extern char** environ;

namespace shell {
namespace {

std::vector<std::string> ChildEnvironment(const std::vector<EnvSetting>& settings) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view variable(*entry);
    std::string_view name = variable.substr(0, variable.find('='));
    bool replaced = false;
    for (const EnvSetting& setting : settings) replaced = replaced || setting.name == name;
    // An entry named by a setting is left out even when the setting unsets it; the loop below adds
    // back those with a value, so ENV=/a with a setting ENV=/b yields just ENV=/b.
    if (!replaced) environment.emplace_back(variable);
  }
  for (const EnvSetting& setting : settings) {
    if (!setting.unset) environment.push_back(setting.name + "=" + setting.value);
  }
  return environment;
}

// The result points into texts, so texts must outlive it and stay unchanged; the closing null is
// how execve finds the end.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The signals the interpreter leaves to the child while it waits.
struct HeldSignals {
  struct sigaction interrupt {};
  struct sigaction quit {};
};

HeldSignals IgnoreKeyboardSignals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  HeldSignals held;
  sigaction(SIGINT, &ignore, &held.interrupt);
  sigaction(SIGQUIT, &ignore, &held.quit);
  return held;
}

void RestoreKeyboardSignals(const HeldSignals& held) {
  sigaction(SIGINT, &held.interrupt, nullptr);
  sigaction(SIGQUIT, &held.quit, nullptr);
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecChild(const char* path, char* const* argv, char* const* envp,
                            const HeldSignals& held, int reportFd) {
  // An ignored signal stays ignored across exec, so without this the program would start deaf to
  // Ctrl-C.
  sigaction(SIGINT, &held.interrupt, nullptr);
  sigaction(SIGQUIT, &held.quit, nullptr);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGPIPE, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(path, argv, envp);
  int error = errno;
  ssize_t ignored = write(reportFd, &error, sizeof error);
  (void)ignored;
  // _exit skips the atexit handlers and the unflushed stdio buffers that fork copied from the
  // parent.
  _exit(127);
}

}  // namespace

CommandResult RunChild(const std::string& path, const Words& argv,
                       const std::vector<EnvSetting>& environment, const ShellContext& context) {
  Words arguments = argv;
  std::vector<char*> argPointers = Pointers(arguments);
  std::vector<std::string> variables = ChildEnvironment(environment);
  std::vector<char*> envPointers = Pointers(variables);

  // The child reports a failed exec through this pipe; a successful exec closes it.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    return Failure(context, "Cannot run " + argv.front() + ": " + std::strerror(errno), false);
  }
  if (context.suspendScreen) context.suspendScreen();
  HeldSignals held = IgnoreKeyboardSignals();
  pid_t pid = fork();
  if (pid == 0) ExecChild(path.c_str(), argPointers.data(), envPointers.data(), held, report[1]);
  int forkError = errno;
  // With the parent's write end still open, the read below would never see end of file after a
  // successful exec.
  close(report[1]);

  int execError = 0;
  int status = 0;
  if (pid > 0) {
    // End of file leaves execError at 0, which means the exec succeeded.
    while (read(report[0], &execError, sizeof execError) < 0 && errno == EINTR) {
    }
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  close(report[0]);
  RestoreKeyboardSignals(held);
  if (context.resumeScreen) context.resumeScreen();

  if (pid < 0 || execError != 0) {
    int error = pid < 0 ? forkError : execError;
    return Failure(context, "Cannot run " + path + ": " + std::strerror(error), false);
  }
  CommandResult result;
  result.started = true;
  // A child killed by signal 9 gives 128 + 9 = 137.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

CommandResult RunSuiteProgram(const std::string& name, const Words& args,
                              const ShellContext& context) {
  std::string dir = context.programDir;
  if (dir.empty()) dir = std::string(1, dosfs::CurrentDrive()) + ":" + dosfs::CurrentDir();
  if (dir.front() != '/') {
    // "C:\OPT\ZEK\" loses its last backslash, but "C:\" has just 3 characters and keeps it, since
    // "C:" alone would mean the drive's current directory.
    if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
    dir = dosfs::ResolveExisting(dir);
  }
  Words argv{name};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunChild((std::filesystem::path(dir) / name).string(), argv, {}, context);
}

}  // namespace shell
