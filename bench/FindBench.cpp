// find_bench [messages-per-file] [files] [bin-dir]: zekfind (FindAll over an install)
// beside `grep -ci WORD` over the same conference files, for a rare word and for one in
// every message, with the peak memory of each run. Median of 5 runs; run by hand.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/TimedRun.h"

namespace {

namespace fs = std::filesystem;

using Run = bench::SpawnedRun;

// Runs args with stdout into the file scratch, written afresh (grep stops at its first
// match when its output is /dev/null).
Run Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
          const fs::path& scratch) {
  bench::SpawnOptions options;
  options.out = scratch;
  options.appendOut = false;
  options.env = env;
  return bench::Spawned(args, options);
}

// Sorts whole runs by wall time and returns the middle one, so the peak memory and exit status
// reported with it come from that same run and are not medians of their own.
Run Median(const std::vector<std::string>& args, const std::vector<std::string>& env,
           const fs::path& scratch) {
  std::vector<Run> runs;
  for (int i = 0; i < 5; ++i) runs.push_back(Spawn(args, env, scratch));
  std::sort(runs.begin(), runs.end(),
            [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
  // Index 2 is the middle of the 5 sorted runs, so it has to change together with the loop count.
  return runs[2];
}

// Taking the larger of the two widths keeps a longer text whole instead of cutting it. "Subj:
// Everyday talk" has 19 characters, so a width of 37 adds 18 blanks.
std::string Padded(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

// Filler for the body lines. Neither searched word may appear here, or the filler would add hits
// of its own.
constexpr const char* kWords[] = {"the",   "modem",  "string", "board", "reply",  "about",
                                  "file",  "echo",   "net",    "speed", "baud",   "config",
                                  "night", "sysop",  "door",   "game",  "point",  "node",
                                  "mail",  "packet", "reader", "hello", "thanks", "again"};

// A conference file of messages in the mail reader's layout with its index files; the
// rare word in one message of 1000, the common one in every message.
void WriteConference(const fs::path& dataDir, int number, int messages, std::mt19937& random) {
  // File 0 becomes "(10)0" and file 3 "(13)0"; main builds the same name for grep's paths, so both
  // must change together.
  const std::string base = "(" + std::to_string(10 + number) + ")0";
  std::ofstream text(dataDir / (base + ".txt"), std::ios::binary);
  std::string rec, num;
  std::uint64_t offset = 0;
  for (int m = 0; m < messages; ++m) {
    std::vector<std::string> lines = {
        std::string(75, '='),
        " BBS: The Benchmark Board",
        Padded("Date: 12-31-26 (12:00)", 35) + "Number: " + std::to_string(m + 1),
        Padded("From: Sender " + std::to_string(random() % 500), 35) + "Refer#: NONE",
        Padded("  To: ALL", 36) + "Recvd: NO",
        Padded("Subj: Everyday talk", 37) + "Conf: (" + std::to_string(10 + number) + ") Talk",
        std::string(75, '-'),
    };
    const int body = 8 + static_cast<int>(random() % 16);
    for (int l = 0; l < body; ++l) {
      // Words are added until the line has 60 characters or more. The longest word takes 7 with
      // its blank, so the filler ends at 60 to 66 and the whole line at 70 to 76.
      std::string line;
      while (line.size() < 60) line += std::string(kWords[random() % std::size(kWords)]) + " ";
      lines.push_back(line + "everywhere");
    }
    // Hits messages 7, 1007, 2007 and so on, which is 33 in a file of 32767. A file of fewer than
    // 8 messages has none.
    if (m % 1000 == 7) lines.push_back("the Xylophonic init string is AT&F");
    std::string message;
    for (const std::string& line : lines) message += line + "\r\n";
    // Start of the message as a byte position counted from 1, CR LF included: the first entry is
    // 1, and after a message of 900 bytes the next is 901. It must be taken before offset moves
    // on.
    rec += " " + std::to_string(offset + 1) + " \r\n";
    // Counts header, body and rare line together, 15 to 31 lines, so it has to follow the last
    // push_back.
    num += " " + std::to_string(lines.size()) + " \r\n";
    text << message;
    offset += message.size();
  }
  const auto write = [&dataDir](const std::string& name, const std::string& bytes) {
    std::ofstream out(dataDir / name, std::ios::binary);
    out << bytes;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + (dataDir / name).string());
  };
  // Closing flushes the buffered bytes, so a failed late write shows in the check below and main
  // reads the full file size.
  text.close();
  if (!text) throw std::runtime_error("cannot write " + (dataDir / (base + ".txt")).string());
  write(base + ".rec", rec);
  write(base + ".NUM", num);
  write(base + ".MES", " " + std::to_string(messages) + " \r\n");
}

}  // namespace

int main(int argc, char** argv) {
  const int messages = argc > 1 ? std::atoi(argv[1]) : 32767;
  const int files = argc > 2 ? std::atoi(argv[2]) : 10;
  const fs::path bin = argc > 3 ? fs::path(argv[3]) : fs::path(ZEK_BENCH_BIN);
  std::string pattern = (fs::temp_directory_path() / "zfb-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("find_bench: mkdtemp");
    return 1;
  }
  // Declared outside the try block so that the failure path can remove the folder too.
  const fs::path root = pattern;
  try {
    const fs::path install = root / "zek";
    const fs::path scratch = root / "out";
    const std::vector<std::string> env = {"ZEK_DRIVES=C=/"};
    if (Spawn({(bin / "setupzek").string(), install.string()}, env, scratch).status != 0)
      throw std::runtime_error("setupzek failed");
    // The fixed seed gives the same files on every run with the same arguments. One generator
    // serves all files in turn, so an extra draw anywhere changes all the text after it.
    std::mt19937 random(20261231);
    std::vector<std::string> paths;
    std::uint64_t bytes = 0;
    for (int f = 0; f < files; ++f) {
      WriteConference(install / "zekdat", f, messages, random);
      const fs::path path = install / "zekdat" / ("(" + std::to_string(10 + f) + ")0.txt");
      paths.push_back(path.string());
      bytes += fs::file_size(path);
    }
    std::printf("%d files of %d messages, %.1f MB in all\n", files, messages, bytes / 1048576.0);
    std::printf("%-28s %9s %9s %10s\n", "query", "zekfind", "grep -ci", "ratio");
    for (const char* word : {"xylophonic", "everywhere"}) {
      std::vector<std::string> grep = {"grep", "-ci", word};
      grep.insert(grep.end(), paths.begin(), paths.end());
      const Run found = Median({(install / "zekfind").string(), word}, env, scratch);
      const Run grepped = Median(grep, env, scratch);
      // A ratio above 1 means zekfind was slower: 0.6 s against 0.2 s prints 3.00x.
      std::printf("%-28s %8.3fs %8.3fs %9.2fx   peak %ld KB (grep %ld KB), status %d\n", word,
                  found.seconds, grepped.seconds, found.seconds / grepped.seconds, found.peakKb,
                  grepped.peakKb, found.status);
    }
    const Run count =
        Median({(install / "zekfind").string(), "--count", "everywhere"}, env, scratch);
    std::printf("%-28s %8.3fs   peak %ld KB\n", "--count everywhere", count.seconds, count.peakKb);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "find_bench: %s\n", error.what());
    fs::remove_all(root);
    return 1;
  }
  fs::remove_all(root);
  return 0;
}
