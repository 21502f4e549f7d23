// Scanning large message files, the work behind every list and index: the line
// reader (copying each line), the scan for separator lines a message index makes
// (lines seen in place), and the paged viewer's line index over 64 MB of mail, a
// 32 MB file with no line end at all, and `grep -c ''` and `cp` on the same file as
// the floor; and names resolved without regard to case in a folder of 2000.
//
//   ZEK_BENCH_FILE=mail.txt scan_bench [google-benchmark flags]
//
// The mail file is repeated up to 64 MB; what was measured (the file, its bytes and
// lines) is printed before the results.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "common/console/PagedFileView.h"
#include "common/datastore/LineReader.h"
#include "platform/dosfs/dosfs.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMailBytes = 64u << 20;
constexpr std::size_t kLongLineBytes = 32u << 20;
constexpr std::size_t kScanBlock = 256u << 10;
const std::string kSeparator(75, '=');

struct Files {
  fs::path dir;
  std::string mail = "C:\\MAIL.TXT";
  std::string longLine = "C:\\LONG.TXT";
  std::string sampleName;
  std::size_t mailBytes = 0;
  std::size_t mailLines = 0;  // as grep counts them: line ends, and an unended last line
};

std::string ReadSample(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::string sample(std::istreambuf_iterator<char>(in), {});
  if (in.bad() || sample.empty()) throw std::runtime_error("nothing read from " + path);
  return sample;
}

// The sample mail named by ZEK_BENCH_FILE repeated up to 64 MB, and a file of one
// long line, in a temporary folder mapped as C:.
Files& MakeFiles() {
  static Files files = [] {
    Files made;
    const char* named = std::getenv("ZEK_BENCH_FILE");
    if (named == nullptr || *named == '\0')
      throw std::runtime_error("set ZEK_BENCH_FILE to a file of mail to scan");
    made.sampleName = named;
    const std::string sample = ReadSample(made.sampleName);
    std::string pattern = (fs::temp_directory_path() / "zek-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    made.dir = pattern;
    std::string mail;
    mail.reserve(kMailBytes + sample.size());
    while (mail.size() < kMailBytes) mail += sample;
    made.mailBytes = mail.size();
    made.mailLines = static_cast<std::size_t>(std::count(mail.begin(), mail.end(), '\n')) +
                     (mail.back() == '\n' ? 0 : 1);
    std::ofstream(made.dir / "mail.txt", std::ios::binary) << mail;
    std::ofstream(made.dir / "long.txt", std::ios::binary) << std::string(kLongLineBytes, 'x');
    dosfs::ConfigureDrives("C=" + made.dir.string());
    return made;
  }();
  return files;
}

void ReadLines(benchmark::State& state, const std::string& dosPath) {
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    dosfs::File file(dosPath, dosfs::OpenMode::Read);
    datastore::LineReader reader(file);
    std::string line;
    std::size_t lines = 0;
    while (reader.Next(line)) ++lines;
    benchmark::DoNotOptimize(lines);
    bytes += reader.Offset();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_LineReaderMail(benchmark::State& state) {
  ReadLines(state, MakeFiles().mail);
}
void BM_LineReaderOneLongLine(benchmark::State& state) {
  ReadLines(state, MakeFiles().longLine);
}

// Every line seen in place and the separator lines counted, as a message index does.
void BM_SeparatorScanMail(benchmark::State& state) {
  const Files& files = MakeFiles();
  std::size_t separators = 0;
  for (auto _ : state) {
    dosfs::File file(files.mail, dosfs::OpenMode::Read);
    datastore::LineReader reader(file, kScanBlock);
    std::string_view line;
    separators = 0;
    while (reader.NextView(line)) separators += line == kSeparator ? 1 : 0;
    benchmark::DoNotOptimize(separators);
  }
  state.counters["separators"] = static_cast<double>(separators);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.mailBytes));
}

void BM_BuildLineIndexMail(benchmark::State& state) {
  const Files& files = MakeFiles();
  for (auto _ : state) {
    dosfs::File file(files.mail, dosfs::OpenMode::Read);
    console::LineIndex index;
    benchmark::DoNotOptimize(console::BuildLineIndex(file, 1u << 24, index));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.mailBytes));
}

// A command's time is its wall time: its work is done in another process. Its output
// is read through a pipe (GNU grep stops at the first match when its output is
// /dev/null) and returned.
std::string RunCommand(benchmark::State& state, const std::string& command, std::size_t size) {
  std::string output;
  for (auto _ : state) {
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
      state.SkipWithError(command.c_str());
      break;
    }
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      output.append(buffer, got);
    if (pclose(pipe) != 0) {
      state.SkipWithError(command.c_str());
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  return output;
}

void BM_GrepCountMail(benchmark::State& state) {
  const Files& files = MakeFiles();
  const std::string counted =
      RunCommand(state, "grep -c '' " + (files.dir / "mail.txt").string(), files.mailBytes);
  if (!state.error_occurred() && std::strtoull(counted.c_str(), nullptr, 10) != files.mailLines)
    state.SkipWithError("grep counted another number of lines");
}

void BM_CopyMail(benchmark::State& state) {
  const Files& files = MakeFiles();
  RunCommand(state,
             "cp " + (files.dir / "mail.txt").string() + " " + (files.dir / "copy.txt").string(),
             files.mailBytes);
}

// Opening every file of a folder of 2000 by the upper-case name a listing gives,
// while the host spells them in lower case: the conference list's pattern.
void BM_OpenByOtherCase(benchmark::State& state) {
  const fs::path dir = MakeFiles().dir / "conf";
  constexpr int kFiles = 2000;
  if (!fs::exists(dir)) {
    fs::create_directory(dir);
    for (int i = 0; i < kFiles; ++i)
      std::ofstream(dir / ("(" + std::to_string(i) + ")0.txt")) << "x";
  }
  for (auto _ : state)
    for (int i = 0; i < kFiles; ++i)
      benchmark::DoNotOptimize(dosfs::Exists("C:\\CONF\\(" + std::to_string(i) + ")0.TXT"));
  state.SetItemsProcessed(state.iterations() * kFiles);
}

BENCHMARK(BM_LineReaderMail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeparatorScanMail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildLineIndexMail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepCountMail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyMail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LineReaderOneLongLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenByOtherCase)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  try {
    const Files& files = MakeFiles();
    benchmark::AddCustomContext("mail", files.sampleName + " repeated to " +
                                            std::to_string(files.mailBytes) + " bytes, " +
                                            std::to_string(files.mailLines) + " lines");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "scan_bench: %s\n", error.what());
    return 2;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(MakeFiles().dir);
  return 0;
}
