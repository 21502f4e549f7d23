// A program of the build timed from outside, as a user would wait for it.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct SpawnedRun {
  double seconds = 0;  // wall time
  long peakKb = 0;     // the child's peak resident size
  int status = 0;      // its exit status; -1 when a signal ended it
};

struct SpawnOptions {
  std::filesystem::path dir;  // where it runs; empty: here
  std::filesystem::path out = "/dev/null";
  bool appendOut = true;         // else out is written afresh
  std::vector<std::string> env;  // "NAME=value", over this program's own
};

// Runs args (the first looked up in PATH when it names no folder) with stdin and stderr
// on /dev/null and stdout into options.out. Throws when it cannot start.
inline SpawnedRun Spawned(const std::vector<std::string>& args, const SpawnOptions& options) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.out.c_str(),
                                   O_WRONLY | O_CREAT | (options.appendOut ? O_APPEND : O_TRUNC),
                                   0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> argStrings = args;
  std::vector<char*> argv;
  for (std::string& arg : argStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings = options.env;
  for (char** e = environ; *e != nullptr; ++e) envStrings.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  const std::filesystem::path previous = std::filesystem::current_path();
  if (!options.dir.empty()) std::filesystem::current_path(options.dir);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  std::filesystem::current_path(previous);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + args[0]);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) throw std::runtime_error("lost " + args[0]);
  SpawnedRun run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKb = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs args in dir with stdout appended to outPath; the wall time in seconds. Throws
// when it cannot start or does not exit with 0.
inline double TimedRun(const std::vector<std::string>& args, const std::filesystem::path& dir,
                       const std::filesystem::path& outPath = "/dev/null") {
  SpawnOptions options;
  options.dir = dir;
  options.out = outPath;
  const SpawnedRun run = Spawned(args, options);
  if (run.status != 0) throw std::runtime_error(args[0] + " failed");
  return run.seconds;
}

}  // namespace bench
