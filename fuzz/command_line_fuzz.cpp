// Fuzzes how the built-in interpreter reads a command line: the words are the line's
// blank-free runs in order, a blank line (and only that) starts the interactive shell,
// and a program is started only when the first word names one of the suite's, so no
// other text ever chooses what runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/shell/Commands.h"
#include "platform/text/Ascii.h"

namespace {

using fuzz::Check;

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The installed name the first word of a line names, or empty.
std::string SuiteProgramOf(std::string_view word) {
  std::string name = Upper(word);
  if (name.size() > 4 && name.ends_with(".EXE")) name.resize(name.size() - 4);
  for (std::string_view program : {"zekcheck", "zekview", "zekrep", "zekvsave"}) {
    if (name == Upper(program)) return std::string(program);
  }
  return {};
}

void CheckWords(std::string_view line, const shell::Words& words) {
  std::size_t at = 0;
  for (const std::string& word : words) {
    Check(!word.empty() && word.find_first_of(" \t") == std::string::npos);
    const std::size_t start = line.find_first_not_of(" \t", at);
    Check(line.substr(start, word.size()) == word);
    at = start + word.size();
    Check(at == line.size() || line[at] == ' ' || line[at] == '\t');
  }
  Check(line.find_first_not_of(" \t", at) == std::string_view::npos);
}

shell::CommandKind ExpectedKind(std::string_view first) {
  const std::string name = Upper(first);
  if (name == "COPY") return shell::CommandKind::Copy;
  if (name == "ERASE" || name == "DEL") return shell::CommandKind::Erase;
  if (name == "PKZIP" || name == "PKZIP.EXE") return shell::CommandKind::Archiver;
  if (!SuiteProgramOf(first).empty()) return shell::CommandKind::SuiteProgram;
  return shell::CommandKind::Unknown;
}

void CheckSpecParts(const std::string& spec) {
  const std::string directory = shell::DirectoryPart(spec);
  const std::string name = shell::FinalName(spec);
  Check(directory + name == spec);
  Check(name.find_first_of("\\/:") == std::string::npos);
  Check(directory.empty() ||
        std::string_view("\\/:").find(directory.back()) != std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const shell::Words words = ascii::SplitOnBlanks(line);
  CheckWords(line, words);

  const shell::CommandLine command = shell::ReadCommandLine(line);
  if (words.empty()) {
    Check(command.kind == shell::CommandKind::InteractiveShell && command.args.empty());
    return 0;
  }
  Check(command.kind == ExpectedKind(words.front()));
  Check(command.args == shell::Words(words.begin() + 1, words.end()));
  if (command.kind == shell::CommandKind::SuiteProgram)
    Check(command.program == SuiteProgramOf(words.front()));

  const shell::Words names = shell::WithoutSwitches(command.args);
  std::size_t switches = 0;
  for (const std::string& arg : command.args) switches += arg.front() == '/';
  Check(names.size() + switches == command.args.size());
  for (const std::string& name : names) {
    Check(name.front() != '/');
    CheckSpecParts(name);
  }
  return 0;
}
