// Reading a command line: split into words, the command chosen by its first word.
#include <cstdio>

#include "platform/shell/Commands.h"
#include "platform/text/Ascii.h"

namespace shell {
namespace {

constexpr std::string_view kSuitePrograms[] = {"ZEKCHECK", "ZEKVIEW", "ZEKREP", "ZEKVSAVE"};

// The installed name of one of the suite's programs ("zekcheck"), or empty.
std::string SuiteProgramName(std::string command) {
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
  std::fflush(stdout);
}

CommandResult Failure(const ShellContext& context, std::string message, bool started) {
  Say(context, message);
  CommandResult result;
  result.started = started;
  result.exitStatus = 1;
  result.message = std::move(message);
  return result;
}

CommandResult RunCommandLine(std::string_view line, const ShellContext& context) {
  Words words = ascii::SplitOnBlanks(line);
  if (words.empty()) return RunInteractiveShell(context);
  std::string command = ascii::UpperCased(words.front());
  Words args(words.begin() + 1, words.end());
  try {
    if (command == "COPY") return RunCopy(args, context);
    if (command == "ERASE" || command == "DEL") return RunErase(args, context);
    if (command == "PKZIP" || command == "PKZIP.EXE") return RunArchiver(args, context);
    std::string program = SuiteProgramName(command);
    if (!program.empty()) return RunSuiteProgram(program, args, context);
  } catch (const dosfs::DosFault& fault) {
    return Failure(context, fault.what());
  }
  return Failure(context, "Bad command or file name", false);
}

}  // namespace shell
