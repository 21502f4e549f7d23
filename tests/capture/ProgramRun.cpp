// Child processes for the program tests: fork, set up, exec, collect the output.
#include "tests/capture/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string BuiltProgram(const std::string& name) {
  const char* bin = std::getenv("ZEK_BIN");
  if (bin == nullptr) throw std::runtime_error("ZEK_BIN is not set");
  return std::string(bin) + "/" + name;
}

ProgramResult RunProgram(const ProgramRun& run) {
  char outPattern[] = "/tmp/zekrun.out.XXXXXX";
  char errPattern[] = "/tmp/zekrun.err.XXXXXX";
  const int outFd = mkstemp(outPattern);
  const int errFd = mkstemp(errPattern);
  if (outFd < 0 || errFd < 0) throw std::runtime_error("mkstemp failed");

  // The strings are all in place before the loop takes pointers to them, since a growing vector
  // could move them. They are copies because argv needs writable characters.
  std::vector<std::string> argStrings{run.program};
  argStrings.insert(argStrings.end(), run.args.begin(), run.args.end());
  std::vector<char*> argv;
  for (std::string& arg : argStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t child = fork();
  // The child leaves through _exit, so it never runs the test process's exit handlers or flushes
  // its buffers a second time.
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    dup2(in, STDIN_FILENO);
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    if (!run.workDir.empty() && chdir(run.workDir.c_str()) != 0) _exit(126);
    // putenv keeps the pointer it is given; run.env stays alive in the child until the exec.
    for (const std::string& setting : run.env) putenv(const_cast<char*>(setting.c_str()));
    if (run.fileSizeLimit) {
      // A write past the limit then fails with EFBIG instead of killing the program.
      signal(SIGXFSZ, SIG_IGN);
      // Both the ignored signal and the limit survive the exec, so they can be set here.
      const rlimit limit{static_cast<rlim_t>(*run.fileSizeLimit),
                         static_cast<rlim_t>(*run.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A relative program path is resolved after the chdir, so against workDir.
    execv(run.program.c_str(), argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  close(outFd);
  close(errFd);
  ProgramResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  // Files, not pipes, hold the output, so the child never blocks on a full pipe while the parent
  // waits.
  result.out = Slurp(outPattern);
  result.err = Slurp(errPattern);
  unlink(outPattern);
  unlink(errPattern);
  return result;
}
