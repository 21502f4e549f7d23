// zekfind WORD... [--header] [--from TEXT] [--subject TEXT] [--conf N] [--count]: one
// search over the capture file and every conference file of the install; a line per
// matching message, then the count. Exit status as grep's: 0 found, 1 not, 2 a fault.
// Nothing is written to any file of the install.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "common/datastore/InstallHome.h"
#include "finder/FindAll.h"
#include "finder/InstallRecord.h"
#include "platform/DosFault.h"
#include "platform/dosfs/HostFolders.h"
#include "platform/dosfs/dosfs.h"

namespace {

constexpr const char* kUsage =
    "usage: zekfind WORD... [--header] [--from TEXT] [--subject TEXT] [--conf N] [--count]\n"
    "  lists the messages of the capture file and of every conference that hold\n"
    "  every WORD (letters A-Z match in either case), then their count\n"
    "  --header        the words in the header lines only\n"
    "  --from TEXT     only messages whose sender holds TEXT\n"
    "  --subject TEXT  only messages whose subject holds TEXT\n"
    "  --conf N        only the messages of conference N\n"
    "  --count         only the number of messages found\n"
    "  Exit status 0 found, 1 nothing found, 2 a fault. In the install folder,\n"
    "  ./zekview FILE NUMBER [WORD...] shows one of them.\n";

// A word as a POSIX shell reads it back, in single quotes when it needs them.
std::string ShellWord(std::string_view word) {
  const bool plain = !word.empty() && word.find_first_not_of(
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789._-+,:@%/=") == std::string_view::npos;
  if (plain) return std::string(word);
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int Run(const finder::FindQuery& query) {
  const std::string programDir = finder::RecordedProgramDir();
  const auto misdirected = datastore::FindMisdirectedRecord(
      programDir, dosfs::RunningProgramFolder().value_or(std::string()));
  if (misdirected) {
    for (const std::string& line : datastore::MisdirectedRecordLines(*misdirected))
      std::fprintf(stderr, "zekfind: %s\n", line.c_str());
    return finder::kFault;
  }
  const std::vector<finder::SearchTarget> targets = finder::InstallTargets(programDir, query);
  const bool onTerminal = isatty(STDOUT_FILENO) != 0;
  finder::FindOptions options;
  options.progress = onTerminal && isatty(STDERR_FILENO) != 0;
  const int status = finder::FindAll(targets, query, options, stdout, stderr);
  if (status == finder::kFound && onTerminal && !query.countOnly) {
    std::string words;
    for (const std::string& word : query.typedWords) words += " " + ShellWord(word);
    std::string folder = programDir;
    try {
      folder = dosfs::ResolveExisting(programDir);
    } catch (const dosfs::DosFault&) {
      // the DOS form still names the install
    }
    std::printf("Show one in zekview, run in %s: ./zekview FILE NUMBER%s\n", folder.c_str(),
                words.c_str());
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const finder::ParsedCommand command = finder::ParseCommand(args);
  if (command.help) {
    std::fputs(kUsage, stdout);
    return 0;  // asked for, as grep --help
  }
  if (!command.error.empty()) {
    std::fprintf(stderr, "zekfind: %s\n%s", command.error.c_str(), kUsage);
    return finder::kFault;
  }
  try {
    dosfs::ConfigureFromEnvironment();
    return Run(command.query);
  } catch (const dosfs::DosFault& fault) {
    std::fprintf(stderr, "zekfind: %s\n", fault.what());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zekfind: %s\n", error.what());
  }
  return finder::kFault;
}
