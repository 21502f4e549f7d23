// The command interpreter: runs DOS command lines without any host shell.
// Built in: COPY, ERASE and DEL with DOS wildcards over the DOS file layer; the
// archiver line ("PKZIP.exe -# -EX (ZEKCON).ZIP (*.*"), which writes a standard ZIP
// file of the matching files of the current directory; the suite's programs
// ("zekcheck.exe print"), run from the program directory by fork and exec and waited
// for. A blank line runs the interactive shell ($SHELL, else /bin/sh) until the user
// types EXIT or exit. Words are split on blanks; no word is ever read by a host shell.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace shell {

struct ShellContext {
  // Where the suite's programs are installed (without the .exe ending): a host path
  // ("/opt/zek") or a DOS one ("C:\OPT\ZEK"). Empty: the current directory.
  std::string programDir;
  // Receives every line the commands print (progress, counts, errors); standard output
  // when empty.
  std::function<void(std::string_view line)> output;
  // Called before a program or the interactive shell takes the terminal and after it
  // gives it back (the console suspends and resumes its screen there).
  std::function<void()> suspendScreen;
  std::function<void()> resumeScreen;
};

struct CommandResult {
  bool started = false;  // the command was understood and begun
  int exitStatus = 0;    // 0 for success; a program's exit status (128 + signal when killed)
  std::string message;   // why the command failed or could not run; empty on success
  bool Succeeded() const { return started && exitStatus == 0; }
};

CommandResult RunCommandLine(std::string_view line, const ShellContext& context);

}  // namespace shell
