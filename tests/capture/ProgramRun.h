// Running a built program of the suite as the mail reader would: in a chosen working
// directory, with extra environment, standard input and output not a terminal, and
// optionally a limit on the size of the files it writes (to make writes fail).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ProgramResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

struct ProgramRun {
  std::string program;
  std::vector<std::string> args;
  std::string workDir;
  std::vector<std::string> env;       // "NAME=value", added to the test's own
  std::optional<long> fileSizeLimit;  // bytes, for every file the program writes
};

ProgramResult RunProgram(const ProgramRun& run);

// ZEK_BIN/name: a program of the build.
std::string BuiltProgram(const std::string& name);
