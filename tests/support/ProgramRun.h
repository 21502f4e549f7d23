// Running a built program of the suite without a terminal, as a mail reader or a
// shell script would: standard input from /dev/null, standard output and error
// caught apart, a chosen working directory and extra environment, and optionally a
// limit on the size of the files it writes (writes past it then fail).
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zek_test {

struct ProgramRun {
  std::filesystem::path program;
  std::vector<std::string> args;
  std::filesystem::path workDir;        // empty: the test's own
  std::vector<std::string> env;         // "NAME=value", over the test's own
  std::optional<rlim_t> fileSizeLimit;  // bytes, for every file the program writes
};

struct ProgramResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// $ZEK_BIN/name: a program of the build.
inline std::filesystem::path BuiltProgram(std::string_view name) {
  const char* bin = std::getenv("ZEK_BIN");
  if (bin == nullptr) throw std::runtime_error("ZEK_BIN is not set");
  return std::filesystem::path(bin) / name;
}

namespace program_run_detail {

// Reads both pipes to their ends, whichever has bytes, so that a program filling
// one of them while the other is waited on cannot stall.
inline void DrainPipes(int outFd, int errFd, ProgramResult& result) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int openCount = 2;
  while (openCount > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --openCount;
      }
    }
  }
}

}  // namespace program_run_detail

// Runs the program to its end. Its output goes through pipes, which the file size
// limit does not reach, so the messages of a failing write are all caught. As with
// a shell, status 127 means the program could not be started, 126 that the working
// directory could not be entered, 125 that the child could not be set up.
inline ProgramResult RunProgram(const ProgramRun& run) {
  int outPipe[2];
  int errPipe[2];
  if (pipe(outPipe) != 0) throw std::runtime_error("pipe failed");
  if (pipe(errPipe) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    throw std::runtime_error("pipe failed");
  }
  std::vector<std::string> words{run.program.string()};
  words.insert(words.end(), run.args.begin(), run.args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) {
    for (const int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    throw std::runtime_error("fork failed");
  }
  if (child == 0) {
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull < 0 || dup2(devNull, STDIN_FILENO) < 0 || dup2(outPipe[1], STDOUT_FILENO) < 0 ||
        dup2(errPipe[1], STDERR_FILENO) < 0)
      _exit(125);
    for (const int fd : {devNull, outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
      if (fd > STDERR_FILENO) close(fd);
    if (!run.workDir.empty() && chdir(run.workDir.c_str()) != 0) _exit(126);
    for (const std::string& setting : run.env) {
      const std::size_t equals = setting.find('=');
      if (equals == std::string::npos ||
          setenv(setting.substr(0, equals).c_str(), setting.c_str() + equals + 1, 1) != 0)
        _exit(125);
    }
    if (run.fileSizeLimit) {
      // A write past the limit then fails with EFBIG instead of ending the program.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{*run.fileSizeLimit, *run.fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    }
    execv(run.program.c_str(), argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  ProgramResult result;
  program_run_detail::DrainPipes(outPipe[0], errPipe[0], result);
  int wstatus = 0;
  if (waitpid(child, &wstatus, 0) != child) throw std::runtime_error("waitpid failed");
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return result;
}

}  // namespace zek_test
