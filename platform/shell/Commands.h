// The commands of the interpreter and the small DOS helpers they share.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dosfs/dosfs.h"
#include "platform/shell/shell.h"

namespace shell {

using Words = std::vector<std::string>;

// What a command line asks for: the command its first word names and the words after it.
enum class CommandKind { InteractiveShell, Copy, Erase, Archiver, SuiteProgram, Unknown };
struct CommandLine {
  CommandKind kind = CommandKind::InteractiveShell;  // a blank line starts the shell
  std::string program;                               // a SuiteProgram's installed name ("zekcheck")
  Words args;
};
CommandLine ReadCommandLine(std::string_view line);

// A line for the caller's output (standard output when it gave none).
void Say(const ShellContext& context, std::string_view line);
// A failed command: says the message and returns it.
CommandResult Failure(const ShellContext& context, std::string message, bool started = true);

CommandResult RunCopy(const Words& args, const ShellContext& context);
CommandResult RunErase(const Words& args, const ShellContext& context);
CommandResult RunArchiver(const Words& args, const ShellContext& context);
// name is one of the suite's programs, lower case and without ".exe".
CommandResult RunSuiteProgram(const std::string& name, const Words& args,
                              const ShellContext& context);
CommandResult RunInteractiveShell(const ShellContext& context);

// Environment changes for a child: a value, or unset when the value is absent.
struct EnvSetting {
  std::string name;
  std::string value;
  bool unset = false;
};
// Runs the host program at path with argv by fork and exec, the terminal handed over
// (suspendScreen/resumeScreen around it), and waits for it.
CommandResult RunChild(const std::string& path, const Words& argv,
                       const std::vector<EnvSetting>& environment, const ShellContext& context);

// The words that are not switches ("/V").
Words WithoutSwitches(const Words& args);
bool HasWildcard(std::string_view name);
// A file specification up to and including its last "\", "/" or ":" ("" for a bare name);
// the file layer takes both slashes as separators, so the commands must too.
std::string DirectoryPart(std::string_view spec);
std::string FinalName(std::string_view spec);
// True for an existing directory ("C:\X", "..", "C:").
bool IsExistingDirectory(std::string_view spec);
// Ordinary and read-only files matching spec (no directories, hidden or system files).
std::vector<dosfs::DirEntry> PlainFilesMatching(std::string_view spec);

}  // namespace shell
