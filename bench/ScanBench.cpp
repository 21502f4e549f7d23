// Scanning large message files, the work behind every list and index: the line
// reader and the paged viewer's line index over a 64 MB file of real mail, a
// 32 MB file with no line end at all, and `grep -c ''` and `cp` on the same files
// as the floor; and names resolved without regard to case in a folder of 2000.
//
//   scan_bench [google-benchmark flags]   (ZEK_BENCH_MAIL names the sample mail)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/console/PagedFileView.h"
#include "common/datastore/LineReader.h"
#include "platform/dosfs/dosfs.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMailBytes = 64u << 20;
constexpr std::size_t kLongLineBytes = 32u << 20;

struct Files {
  fs::path dir;
  std::string mail = "C:\\MAIL.TXT";
  std::string longLine = "C:\\LONG.TXT";
};

// Repeats the sample mail up to the size wanted; a line of one byte over and over
// where the sample is missing.
Files& MakeFiles() {
  static Files files = [] {
    Files made;
    std::string pattern = (fs::temp_directory_path() / "zek-bench-XXXXXX").string();
    made.dir = mkdtemp(pattern.data());
    std::ifstream in(ZEK_BENCH_MAIL, std::ios::binary);
    std::string sample(std::istreambuf_iterator<char>(in), {});
    if (sample.empty()) sample = "x\r\n";
    std::string mail;
    mail.reserve(kMailBytes + sample.size());
    while (mail.size() < kMailBytes) mail += sample;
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

void BM_BuildLineIndexMail(benchmark::State& state) {
  const Files& files = MakeFiles();
  for (auto _ : state) {
    dosfs::File file(files.mail, dosfs::OpenMode::Read);
    console::LineIndex index;
    benchmark::DoNotOptimize(console::BuildLineIndex(file, 1u << 24, index));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMailBytes));
}

// A command's time is its wall time: its work is done in another process.
void RunCommand(benchmark::State& state, const std::string& command, std::size_t size) {
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError(command.c_str());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_GrepCountMail(benchmark::State& state) {
  RunCommand(state, "grep -c '' " + (MakeFiles().dir / "mail.txt").string() + " >/dev/null",
             kMailBytes);
}

void BM_CopyMail(benchmark::State& state) {
  const fs::path dir = MakeFiles().dir;
  RunCommand(state, "cp " + (dir / "mail.txt").string() + " " + (dir / "copy.txt").string(),
             kMailBytes);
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
BENCHMARK(BM_BuildLineIndexMail)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepCountMail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyMail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LineReaderOneLongLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenByOtherCase)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(MakeFiles().dir);
  return 0;
}
