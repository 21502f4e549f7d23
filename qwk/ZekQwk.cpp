// zekqwk PACKET [CONFERENCE...]: captures the messages of a QWK mail packet into the
// install's capture file, each as if the mail reader had written it to "CURRENT.MSG"
// and run zekrep; with conference numbers, only the messages of those conferences.
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/console/ProgramStart.h"
#include "qwk/Fields.h"
#include "qwk/PacketRun.h"

namespace {

constexpr int kRefused = 1;
constexpr int kUsage = 2;

void PrintLines(std::FILE* to, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::fprintf(to, "%s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::set<int> conferences;
  for (int i = 2; i < argc; ++i) {
    const std::optional<int> number = qwk::FieldNumber(argv[i]);
    if (!number || *number > 0xFFFF) {
      std::fprintf(stderr, "zekqwk: \"%s\" is not a conference number\n", argv[i]);
      return kUsage;
    }
    conferences.insert(*number);
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: zekqwk PACKET.QWK [CONFERENCE-NUMBER...]\n");
    return kUsage;
  }
  console::KeepFreedHeap();
  if (!console::StartProgram("zekqwk")) return 1;
  // The terminal's screen goes with the console: what the run showed is printed after
  // it. Without a terminal the console prints its last screen itself.
  const bool onTerminal = isatty(STDOUT_FILENO) != 0;
  qwk::RunReport report;
  const int status = console::RunGuarded("zekqwk", [&] {
    report = qwk::RunPacket(argv[1], conferences);
    return 0;
  });
  if (status != 0) return status;
  if (!report.captured) {
    PrintLines(stderr, report.lines);
    return kRefused;
  }
  if (onTerminal) PrintLines(stdout, report.lines);
  return 0;
}
