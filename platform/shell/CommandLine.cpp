// Reading a command line: split into words, the command chosen by its first word.
#include <cstdio>

#include "platform/shell/Commands.h"
#include "platform/text/Ascii.h"

namespace shell {
namespace {

// Turns a typed line into a command and runs it. RunCommandLine has ReadCommandLine pick a kind
// from the upper-cased first word, then hands the remaining words to the matching function. A
// file-layer fault thrown by a built-in command or a suite program's start is caught there and,
// like an unknown name, ends in Failure, which prints through Say and returns the same text.
constexpr std::string_view kSuitePrograms[] = {"ZEKCHECK", "ZEKVIEW", "ZEKREP", "ZEKVSAVE"};

// The installed name of one of the suite's programs ("zekcheck"), or empty.
std::string SuiteProgramName(std::string command) {
  // The size test leaves a bare ".EXE" as it is; "ZEKVIEW.EXE" is cut from 11 characters to 7.
  if (command.size() > 4 && command.substr(command.size() - 4) == ".EXE") {
    command.resize(command.size() - 4);
  }
  for (std::string_view program : kSuitePrograms) {
    if (command != program) continue;
    std::string installed;
    for (char c : command) installed += ascii::ToLower(c);
    return installed;
  }
  return {};
}

}  // namespace

void Say(const ShellContext& context, std::string_view line) {
  if (context.output) {
    context.output(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Flushed at once so the line comes before whatever a child program writes to the same output.
  std::fflush(stdout);
}

CommandResult Failure(const ShellContext& context, std::string message, bool started) {
  // Said first, because message is moved into the result below.
  Say(context, message);
  CommandResult result;
  result.started = started;
  result.exitStatus = 1;
  result.message = std::move(message);
  return result;
}

CommandLine ReadCommandLine(std::string_view line) {
  Words words = ascii::SplitOnBlanks(line);
  CommandLine command;
  if (words.empty()) return command;
  // Only the name is upper-cased; the arguments keep the case they were typed in.
  const std::string name = ascii::UpperCased(words.front());
  command.args.assign(words.begin() + 1, words.end());
  command.program = SuiteProgramName(name);
  if (name == "COPY")
    command.kind = CommandKind::Copy;
  else if (name == "ERASE" || name == "DEL")
    command.kind = CommandKind::Erase;
  else if (name == "PKZIP" || name == "PKZIP.EXE")
    command.kind = CommandKind::Archiver;
  else if (!command.program.empty())
    command.kind = CommandKind::SuiteProgram;
  else
    command.kind = CommandKind::Unknown;
  return command;
}

CommandResult RunCommandLine(std::string_view line, const ShellContext& context) {
  const CommandLine command = ReadCommandLine(line);
  if (command.kind == CommandKind::InteractiveShell) return RunInteractiveShell(context);
  try {
    switch (command.kind) {
      case CommandKind::Copy:
        return RunCopy(command.args, context);
      case CommandKind::Erase:
        return RunErase(command.args, context);
      case CommandKind::Archiver:
        return RunArchiver(command.args, context);
      case CommandKind::SuiteProgram:
        return RunSuiteProgram(command.program, command.args, context);
      case CommandKind::InteractiveShell:
      case CommandKind::Unknown:
        break;
    }
  } catch (const dosfs::DosFault& fault) {
    // started keeps its default of true because the command was recognised; the unknown name below
    // passes false.
    return Failure(context, fault.what());
  }
  return Failure(context, "Bad command or file name", false);
}

}  // namespace shell
