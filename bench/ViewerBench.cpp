// zekview's loader on the largest message file an index can count: 32767 messages
// made by cycling the messages of the sample mail (or the file ZEK_BENCH_FILE names).
// BuildIndex is the whole scan with its index files written, ReadIndex the load of
// them, ReadMessage one message picked at random; `grep -c` of the separator line on
// the same file is the floor. Parse files the whole file into its conferences, with the
// registry holding its BBSes (after 0 or 1000 other lines), against `cp` of the file.
//
//   viewer_bench [google-benchmark flags]
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/Journal.h"
#include "common/datastore/LineReader.h"
#include "output/file/ConferenceFiling.h"
#include "viewer/session/BuildIndex.h"
#include "viewer/session/ReadIndex.h"
#include "viewer/session/ReadMessage.h"
#include "viewer/session/Session.h"

namespace {

namespace fs = std::filesystem;

struct BenchFile {
  fs::path dir;
  fs::path host;
  viewer::SessionState state;
};

// The sample mail cut at its separator lines, each message with its line ends.
std::vector<std::string> SampleMessages() {
  std::ifstream in(ZEK_BENCH_MAIL, std::ios::binary);
  const std::string sample(std::istreambuf_iterator<char>(in), {});
  std::vector<std::string> messages;
  datastore::LineReader reader(sample);
  std::string line;
  while (reader.Next(line)) {
    if (line == datastore::kSeparatorLine || messages.empty()) messages.emplace_back();
    messages.back() += line + "\r\n";
  }
  if (messages.empty()) messages.push_back(std::string(datastore::kSeparatorLine) + "\r\nx\r\n");
  return messages;
}

const BenchFile& File() {
  static const BenchFile file = [] {
    BenchFile made;
    std::string pattern = (fs::temp_directory_path() / "zek-vbench-XXXXXX").string();
    made.dir = mkdtemp(pattern.data());
    fs::create_directory(made.dir / "zekdat");
    made.host = made.dir / "MAIL.TXT";
    if (const char* named = std::getenv("ZEK_BENCH_FILE")) {
      fs::copy_file(named, made.host);
    } else {
      const std::vector<std::string> messages = SampleMessages();
      std::ofstream out(made.host, std::ios::binary);
      for (int n = 0; n < viewer::kMaxMessages; ++n) out << messages[n % messages.size()];
    }
    dosfs::ConfigureDrives("C=" + made.dir.string());
    made.state.FileDir = "C:\\";
    made.state.DataDir = "C:\\zekdat\\";
    made.state.CurrentFile = "MAIL.TXT";
    viewer::BuildIndex(made.state);
    return made;
  }();
  return file;
}

// Named as the operations: other tools read these names from the JSON output.
void BuildIndex(benchmark::State& state) {
  const BenchFile& file = File();
  for (auto _ : state) viewer::BuildIndex(file.state);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file.host)));
}

void ReadIndex(benchmark::State& state) {
  viewer::Session session;
  session.state = File().state;
  for (auto _ : state) {
    viewer::ReadIndex(session);
    benchmark::DoNotOptimize(session.index.MessageCount);
  }
}

void ReadMessage(benchmark::State& state) {
  viewer::Session session;
  session.state = File().state;
  viewer::ReadIndex(session);
  std::mt19937 random(42);
  std::uniform_int_distribution<int> pick(1, session.index.MessageCount);
  for (auto _ : state) {
    session.current.CurrentMsg = pick(random);
    benchmark::DoNotOptimize(viewer::ReadMessage(session));
  }
}

// The registry: the warning line, `others` BBSes of no message, then the BBS line of
// every message of the file.
std::vector<std::string> Registry(viewer::Session& reader, int others) {
  std::vector<std::string> lines{std::string(datastore::kBbsRegistryFirstLine)};
  for (int n = 0; n < others; ++n) lines.push_back(" BBS: Another board " + std::to_string(n));
  std::set<std::string> seen;
  for (int msg = 1; msg <= reader.index.MessageCount; ++msg) {
    reader.current.CurrentMsg = msg;
    (void)viewer::ReadMessage(reader);
    const std::string& bbs = reader.current.MsgLines[datastore::kBbsLineNumber];
    if (seen.insert(bbs).second) lines.push_back(bbs);
  }
  return lines;
}

void RemoveConferences(const fs::path& dataDir) {
  for (const auto& entry : fs::directory_iterator(dataDir)) {
    if (entry.path().filename().string().front() == '(') fs::remove(entry.path());
  }
}

void Parse(benchmark::State& state) {
  const BenchFile& file = File();
  viewer::Session session;
  session.state = file.state;
  viewer::ReadIndex(session);
  const output::BbsNumbers bbsNumbers =
      output::BbsNumbersOf(Registry(session, static_cast<int>(state.range(0))));
  console::StartHeadless({});
  for (auto _ : state) {
    state.PauseTiming();
    RemoveConferences(file.dir / "zekdat");
    state.ResumeTiming();
    datastore::Journal journal(session.state.DataDir, datastore::kLockWait);
    const output::FilingCount count = output::FileMessages(session, bbsNumbers, journal, {});
    journal.Commit();
    if (count.leftOut != 0) state.SkipWithError("messages left out");
  }
  console::End();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file.host)));
}

void CopyFile(benchmark::State& state) {
  const BenchFile& file = File();
  const std::string command = "cp " + file.host.string() + " " + (file.dir / "copy.txt").string();
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError(command.c_str());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file.host)));
}

// Into a file: grep stops at the first match when its output is /dev/null.
void GrepCountSeparators(benchmark::State& state) {
  const BenchFile& file = File();
  const std::string command = "grep -c '^" + std::string(datastore::kSeparatorLine) + ".\\?$' " +
                              file.host.string() + " >" + (file.dir / "grep.out").string();
  for (auto _ : state)
    if (WEXITSTATUS(std::system(command.c_str())) > 1) state.SkipWithError(command.c_str());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file.host)));
}

BENCHMARK(BuildIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadMessage)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrepCountSeparators)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Parse)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(File().dir);
  return 0;
}
