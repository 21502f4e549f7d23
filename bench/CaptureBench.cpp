// Benchmark of zekrep over a growing capture file: real-sized messages cut from the
// sample mail are captured one after another into a temporary install, and the median
// time per capture is reported at growing capture counts beside the floor of
// appending the same message with `cat CURRENT.MSG >> file`. The folder that holds
// the install can be given other entries beside it, as a home folder has, since every
// path of the install is looked up through it.
//
//   capture_bench [captures] [bin-dir] [mail-fixture] [entries beside the install]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/TimedRun.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The messages of a message file: runs of lines that begin at a line of 75 "=".
std::vector<std::string> SplitMessages(const std::string& file) {
  const std::string separator = std::string(75, '=') + "\r\n";
  std::vector<std::string> messages;
  std::size_t at = file.find(separator);
  while (at != std::string::npos) {
    const std::size_t next = file.find("\r\n" + separator, at + separator.size());
    const std::size_t end = next == std::string::npos ? file.size() : next + 2;
    messages.push_back(file.substr(at, end - at));
    at = next == std::string::npos ? next : next + 2;
  }
  return messages;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const long captures = argc > 1 ? std::atol(argv[1]) : 10000;
    const fs::path bin = argc > 2 ? fs::path(argv[2]) : fs::path(ZEK_BENCH_BIN);
    const fs::path mail = argc > 3 ? fs::path(argv[3]) : fs::path(ZEK_BENCH_MAIL);
    const long neighbours = argc > 4 ? std::atol(argv[4]) : 0;
    const std::vector<std::string> messages = SplitMessages(ReadFile(mail));
    if (messages.empty() || captures < 1) throw std::runtime_error("nothing to capture");

    std::string pattern = (fs::temp_directory_path() / "zekbench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    const fs::path root = pattern;
    const fs::path install = root / "zek";
    const fs::path reader = root / "reader";
    // Outputs go to a folder of their own: a change beside the install just before each
    // capture is not what a reader's machine sees.
    const fs::path out = root / "out";
    fs::create_directories(out);
    fs::create_directories(reader);
    for (long i = 0; i < neighbours; ++i) std::ofstream(root / ("neighbour-" + std::to_string(i)));
    setenv("ZEK_DRIVES", ("C=" + root.string()).c_str(), 1);
    setenv("ZEK_TICK_RATE", "1000000", 1);
    bench::TimedRun({(bin / "setupzek").string(), install.string()}, root, out / "setup.out");

    std::printf("zekrep: %ld captures of %zu messages from %s, %ld entries beside the install\n",
                captures, messages.size(), mail.filename().c_str(), neighbours);
    std::printf("%10s %14s %16s %12s %8s\n", "captures", "capture file", "zekrep median",
                "cat median", "ratio");
    std::vector<double> repTimes;
    std::vector<double> catTimes;
    long nextReport = 1;
    for (long i = 1; i <= captures; ++i) {
      std::ofstream(reader / "CURRENT.MSG", std::ios::binary)
          << messages[static_cast<std::size_t>(i - 1) % messages.size()];
      repTimes.push_back(
          1e6 * bench::TimedRun({(install / "zekrep").string()}, reader, out / "screen.out"));
      catTimes.push_back(1e6 *
                         bench::TimedRun({"/bin/cat", "CURRENT.MSG"}, reader, out / "cat.out"));
      fs::remove(out / "screen.out");
      if (i == nextReport || i == captures) {
        const double rep = Median(repTimes);
        const double cat = Median(catTimes);
        std::printf("%10ld %12.1f KB %13.0f us %9.0f us %8.1f\n", i,
                    static_cast<double>(fs::file_size(install / "$current.txt")) / 1024.0, rep, cat,
                    rep / cat);
        std::fflush(stdout);
        repTimes.clear();
        catTimes.clear();
        nextReport *= 10;
      }
    }
    fs::remove_all(root);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "capture_bench: %s\n", error.what());
    return 1;
  }
}
