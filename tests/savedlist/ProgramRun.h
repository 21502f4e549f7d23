// Running a built program of the suite from a test: its path in the build, and
// one run with stdin from /dev/null and stdout caught, so its console is headless.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace savedlist_test {

inline std::filesystem::path BuiltProgram(const char* name) {
  const char* bin = std::getenv("ZEK_BIN");
  return std::filesystem::path(bin ? bin : "") / name;
}

struct ProgramRun {
  int status = -1;
  std::string out;
};

// Runs program (with one argument, or none) in cwd with ZEK_DRIVES set to drives.
inline ProgramRun RunProgram(const std::filesystem::path& program, const std::filesystem::path& cwd,
                             const std::string& drives, const char* argument = nullptr) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (chdir(cwd.c_str()) != 0) _exit(126);
    setenv("ZEK_DRIVES", drives.c_str(), 1);
    execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  ProgramRun run;
  char buffer[4096];
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    run.out.append(buffer, static_cast<std::size_t>(got));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace savedlist_test
