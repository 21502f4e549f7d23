// zekview's loader on the largest message file an index can count: 32767 messages
// made by cycling the messages of the sample mail (or the file ZEK_BENCH_FILE names).
// BuildIndex is the whole scan with its index files written, ReadIndex the load of
// them, ReadMessage one message picked at random; `grep -c` of the separator line on
// the same file is the floor.
// SearchFullAdvise is an advising search of every message for ZEK_BENCH_WORD ("modem"
// unless set) beside `grep -ci` of the word; PrintAll prints every message to a file
// (ZEK_PRINTER) beside `cp` of the message file; SearchTerminalBytes runs the search on
// an 80 x 25 pseudo-terminal and counts the bytes the terminal is sent, beside a start
// and end of the terminal alone.
//
//   viewer_bench [google-benchmark flags]
#include <benchmark/benchmark.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/console/Keys.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/LineReader.h"
#include "output/print/Batches.h"
#include "output/search/SearchLoop.h"
#include "platform/text/Ascii.h"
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

// Into a file: grep stops at the first match when its output is /dev/null.
void GrepCountSeparators(benchmark::State& state) {
  const BenchFile& file = File();
  const std::string command = "grep -c '^" + std::string(datastore::kSeparatorLine) + ".\\?$' " +
                              file.host.string() + " >" + (file.dir / "grep.out").string();
  for (auto _ : state)
    if (WEXITSTATUS(std::system(command.c_str())) > 1) state.SkipWithError(command.c_str());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file.host)));
}

std::string BenchWord() {
  const char* named = std::getenv("ZEK_BENCH_WORD");
  return named != nullptr && *named != '\0' ? named : "modem";
}

// A headless console whose one key is due far in the future: a search polling for keys
// meanwhile runs to its end.
void StartQuietConsole() {
  term::HeadlessOptions options;
  options.keys.push_back({console::keys::kF10, std::uint64_t{1} << 50});
  console::StartHeadless(options);
}

viewer::Session LoadedSession() {
  viewer::Session session;
  session.state = File().state;
  viewer::ReadIndex(session);
  return session;
}

void SearchFullAdvise(benchmark::State& state) {
  StartQuietConsole();
  viewer::Session session = LoadedSession();
  session.viewer.SearchWord = ascii::UpperCased(BenchWord());
  int hits = 0;
  for (auto _ : state) {
    session.current.CurrentMsg = 1;
    benchmark::DoNotOptimize(output::SearchLoop(session, output::SearchMode::FullAdvise));
    hits = 0;
    for (int i = 1; i <= session.index.MessageCount; ++i)
      hits += session.index.MsgState[i] == viewer::MsgStateValue::SearchHit ? 1 : 0;
  }
  state.counters["hits"] = hits;
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * fs::file_size(File().host)));
}

void GrepCountWord(benchmark::State& state) {
  const BenchFile& file = File();
  const std::string command = "grep -ci '" + BenchWord() + "' " + file.host.string() + " >" +
                              (file.dir / "grep.out").string();
  for (auto _ : state)
    if (WEXITSTATUS(std::system(command.c_str())) > 1) state.SkipWithError(command.c_str());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file.host)));
}

void PrintAll(benchmark::State& state) {
  StartQuietConsole();
  viewer::Session session = LoadedSession();
  const fs::path out = File().dir / "printer.out";
  setenv("ZEK_PRINTER", out.c_str(), 1);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(out);
    state.ResumeTiming();
    session.current.CurrentMsg = 1;
    benchmark::DoNotOptimize(output::RunBatch(session, output::Selection::All));
  }
  state.counters["printed_bytes"] = static_cast<double>(fs::file_size(out));
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * fs::file_size(File().host)));
}

void CopyFile(benchmark::State& state) {
  const BenchFile& file = File();
  const std::string command = "cp " + file.host.string() + " " + (file.dir / "copy.out").string();
  for (auto _ : state)
    if (WEXITSTATUS(std::system(command.c_str())) != 0) state.SkipWithError(command.c_str());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file.host)));
}

// The bytes an 80 x 25 terminal is sent by a child that starts the console on it and,
// when searching, runs the advising search of every message before it ends.
std::size_t TerminalBytes(bool searching) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return 0;
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    console::Start();
    if (searching) {
      viewer::Session session = LoadedSession();
      session.viewer.SearchWord = ascii::UpperCased(BenchWord());
      session.current.CurrentMsg = 1;
      (void)output::SearchLoop(session, output::SearchMode::FullAdvise);
    }
    console::End();
    _exit(0);
  }
  std::size_t bytes = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got > 0) {
      bytes += static_cast<std::size_t>(got);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;  // EIO once the child has closed the terminal
  }
  close(master);
  waitpid(child, nullptr, 0);
  return bytes;
}

void SearchTerminalBytes(benchmark::State& state) {
  File();  // made before the child forks, so it is not made twice
  std::size_t searched = 0;
  std::size_t alone = 0;
  for (auto _ : state) {
    searched = TerminalBytes(true);
    alone = TerminalBytes(false);
  }
  state.counters["terminal_bytes"] = static_cast<double>(searched);
  state.counters["start_and_end_bytes"] = static_cast<double>(alone);
}

BENCHMARK(BuildIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadMessage)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrepCountSeparators)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SearchFullAdvise)->Unit(benchmark::kMillisecond);
BENCHMARK(GrepCountWord)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PrintAll)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SearchTerminalBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(File().dir);
  return 0;
}
