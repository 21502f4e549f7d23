// A throw-away program directory for one zekcheck test, and builders for the files
// the checker reads: message files with their index files, the parse request,
// conference files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/ZekCheck.h"
#include "common/console/console.h"
#include "platform/dosfs/dosfs.h"
#include "tests/support/Install.h"

namespace checker_test {

inline const std::string kWarningLine =
    "**** DO NOT FOR *ANY* REASON CHANGE OR ERASE THIS FILE! **** ^";

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The registry's bytes: the warning line, then the BBS lines.
inline std::string Registry(const std::vector<std::string>& bbsLines) {
  std::vector<std::string> lines{kWarningLine};
  lines.insert(lines.end(), bbsLines.begin(), bbsLines.end());
  return Lines(lines);
}

// The 7 header lines and a body line of a message from bbsLine; line 6 carries
// conferenceLine.
inline std::string Message(
    const std::string& bbsLine,
    const std::string& conferenceLine = "Subj: Hello                          Conf: (5) General") {
  return Lines({std::string(75, '='), bbsLine, "Date: 12-01-26 (21:14)  Number: 1",
                "From: NORA VANCE", "  To: ALL", conferenceLine, std::string(75, '-'),
                "Body text."});
}

// A program directory with the checker's own ways into it.
class CheckerInstall : public zek_test::InstallDir {
 public:
  // The bytes of a file of the program directory, its name matched without regard to
  // case as the programs match it; empty when it does not exist.
  std::optional<std::string> Read(std::string_view name) const {
    const std::string path = ProgramDir() + std::string(name);
    if (!dosfs::Exists(path)) return std::nullopt;
    return dosfs::ReadWholeFile(path);
  }

  // A message file in the program directory with one message per BBS line, its
  // ".rec" and ".mes" in the data directory, and the parse request naming it.
  void WriteMessageFile(std::string_view fileName, const std::vector<std::string>& bbsLines) const {
    std::string text;
    std::string rec;
    for (const std::string& bbs : bbsLines) {
      rec += " " + std::to_string(text.size() + 1) + " \r\n";
      text += Message(bbs);
    }
    const std::string base(fileName.substr(0, fileName.size() - 4));
    Write(fileName, text);
    WriteData(base + ".rec", rec);
    WriteData(base + ".mes", " " + std::to_string(bbsLines.size()) + " \r\n");
    Write("zekpbbs.dat", Lines({ProgramDir(), std::string(fileName)}));
  }
};

struct RunOutcome {
  int bells = 0;
  std::uint64_t ticks = 0;  // virtual clock ticks the run took
};

// Runs zekcheck headless over the install with the scripted keys (Esc answers every
// key wait after them). The console stays started so that the screen can be read; the
// next run or EndRun() ends it.
inline RunOutcome RunChecker(const CheckerInstall& install, std::string_view argument,
                             const std::vector<term::KeyPair>& keys = {}) {
  if (console::Started()) console::End();
  term::HeadlessOptions options;
  for (const term::KeyPair& key : keys) options.keys.push_back({key, 0});
  static term::HeadlessRecord record;
  record = {};
  console::StartHeadless(options, &record);
  const std::uint64_t start = console::TickCount();
  checker::RunZekCheck(argument, install.ProgramDir());
  return {record.bells, console::TickCount() - start};
}

inline void EndRun() {
  if (console::Started()) console::End();
}

}  // namespace checker_test
