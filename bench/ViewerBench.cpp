// zekview on the largest message file an index can count: 32767 messages from the
// benchmarks' mail generator, about 42 MB (or the file ZEK_BENCH_FILE names).
// BuildIndex is the whole scan with its index files written, ReadIndex the load of
// them, ReadMessage one message picked at random; `grep -c` of the separator line on
// the same file is the floor. PeakMemory is the peak resident size of a whole headless
// session (load, then a step to every message) on files from 1 MB to the largest, each
// in a process of its own; PageDownBytes the bytes the terminal backend writes for a
// Space in a long message, beside `less` paging the same text, both in an 80 x 25 pty.
// PeakMemoryParse is the same for a session that loads the file and parses it (zekcheck
// included). FirstPage is the time from Enter in the picker to the first page, in an
// 80 x 25 pty at ZEK_TICK_RATE=2000, on a 2.6 MB file with its index, beside the load
// alone (`LoadIndex`). Parse files the whole file into its conferences, with the registry
// holding its BBSes (after 0 or 1000 other lines). SearchFullAdvise is an advising search of every
// message for ZEK_BENCH_WORD ("modem" unless set) beside `grep -ci` of the word; PrintAll prints
// every message to a file (ZEK_PRINTER); both Parse and PrintAll beside `cp` of the
// file. SearchTerminalBytes runs the search on an 80 x 25 pseudo-terminal and counts the
// bytes the terminal is sent, beside a start and end of the terminal alone.
//
//   viewer_bench [google-benchmark flags]
//   viewer_bench session DIR      (the child of PeakMemory: one session in DIR)
//   viewer_bench parse DIR        (the child of PeakMemoryParse)
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/MailGenerator.h"
#include "common/console/Keys.h"
#include "common/console/ProgramStart.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/Journal.h"
#include "common/datastore/LineReader.h"
#include "output/file/ConferenceFiling.h"
#include "output/file/ParseCurrentFile.h"
#include "output/print/Batches.h"
#include "output/search/SearchLoop.h"
#include "platform/text/Ascii.h"
#include "session/BuildIndex.h"
#include "session/LoadIndex.h"
#include "session/ReadIndex.h"
#include "session/ReadMessage.h"
#include "session/Session.h"
#include "viewer/Dispatch.h"
#include "viewer/KeyTable.h"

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
  if (!in) throw std::runtime_error("cannot read " + std::string(ZEK_BENCH_MAIL));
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
      std::ofstream out(made.host, std::ios::binary);
      for (int n = 0; n < viewer::kMaxMessages; ++n) out << bench_mail::Message(n);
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
    viewer::ReadMessage(session);
    benchmark::DoNotOptimize(session.current.LineCount);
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
    viewer::ReadMessage(reader);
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

// ---- A whole session's peak memory ----

void WriteText(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A program directory in dir with the user named and MAIL.TXT as its one message file.
void MakeProgramDir(const fs::path& dir, const fs::path& mail) {
  fs::create_directories(dir / "zekdat");
  WriteText(dir / "zekview.dat", "Ann\r\n");
  WriteText(dir / "online.dat", "YES\r\n");
  fs::copy_file(mail, dir / "MAIL.TXT", fs::copy_options::overwrite_existing);
}

// A headless session of the program in dir, Enter waiting for the picker to pick
// MAIL.TXT, and where its dispatch stands.
struct ChildSession {
  viewer::Session session;
  viewer::Next place = viewer::Next::FullRestart;

  explicit ChildSession(const fs::path& dir) {
    dosfs::ConfigureDrives("C=" + dir.string());
    term::HeadlessOptions options;
    options.keys.push_back({console::keys::kEnter, 0});
    console::StartHeadless(options);
  }
  ~ChildSession() { console::End(); }

  // On to the next key the session waits for, or its end.
  void Drive() {
    while (place != viewer::Next::WaitKey && place != viewer::Next::End)
      place = viewer::Dispatch(session, place);
  }
};

// The child of PeakMemory: the program started in dir, MAIL.TXT picked, loaded and
// stepped through to its last message, as a user holding the Right key would.
int RunSession(const fs::path& dir) {
  ChildSession child(dir);
  child.Drive();
  const std::string right = console::KeyText(console::keys::kRight);
  while (child.place == viewer::Next::WaitKey &&
         child.session.current.CurrentMsg < child.session.index.MessageCount) {
    child.place = viewer::DispatchKey(child.session, right);
    child.Drive();
  }
  return child.session.current.CurrentMsg == child.session.index.MessageCount ? 0 : 1;
}

// Generated messages until they make at least the given size.
fs::path FileOfSize(std::uintmax_t bytes) {
  const fs::path path = File().dir / ("size" + std::to_string(bytes) + ".txt");
  std::ofstream out(path, std::ios::binary);
  std::uintmax_t written = 0;
  for (int n = 0; written < bytes; ++n) {
    const std::string message = bench_mail::Message(n);
    out << message;
    written += message.size();
  }
  return path;
}

// The child of PeakMemoryParse: the program started in dir, MAIL.TXT picked and loaded,
// then parsed (zekcheck registering its BBSes first) and loaded again.
int RunParseSession(const fs::path& dir) {
  ChildSession child(dir);
  child.Drive();
  const int messages = child.session.index.MessageCount;
  child.place = output::ParseCurrentFile(child.session);
  const bool parsed = child.place == viewer::Next::LoadFile;
  child.Drive();
  return parsed && messages > 0 ? 0 : 1;
}

std::string self;  // this program, for its children

// One child per iteration, `role` in dir; the largest peak resident size, in KiB.
long PeakOfChildren(benchmark::State& state, const char* role, const fs::path& dir) {
  long peakKiB = 0;
  for (auto _ : state) {
    const pid_t child = fork();
    if (child == 0) {
      execl(self.c_str(), self.c_str(), role, dir.c_str(), nullptr);
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("session failed");
    peakKiB = std::max(peakKiB, usage.ru_maxrss);
  }
  return peakKiB;
}

// range(0): the file's size in MB; 0 for the largest file.
fs::path MailOfSize(const benchmark::State& state) {
  return state.range(0) == 0 ? File().host
                             : FileOfSize(static_cast<std::uintmax_t>(state.range(0)) << 20);
}

void PeakMemoryParse(benchmark::State& state) {
  const fs::path mail = MailOfSize(state);
  const fs::path dir = File().dir / "parse";
  MakeProgramDir(dir, mail);
  fs::copy_file(fs::path(ZEK_BENCH_BIN) / "zekcheck", dir / "zekcheck",
                fs::copy_options::overwrite_existing);
  const long peakKiB = PeakOfChildren(state, "parse", dir);
  fs::remove_all(dir);
  state.counters["file_MB"] = static_cast<double>(fs::file_size(mail)) / (1 << 20);
  state.counters["peak_MB"] = static_cast<double>(peakKiB) / 1024;
}

void PeakMemory(benchmark::State& state) {
  const fs::path mail = MailOfSize(state);
  const fs::path dir = File().dir / "session";
  MakeProgramDir(dir, mail);
  const long peakKiB = PeakOfChildren(state, "session", dir);
  fs::remove_all(dir);
  state.counters["file_MB"] = static_cast<double>(fs::file_size(mail)) / (1 << 20);
  state.counters["peak_MB"] = static_cast<double>(peakKiB) / 1024;
}

// ---- Bytes on the terminal for one page down ----

// A program on an 80 x 25 pseudo-terminal in dir, its output read as it comes.
struct PtyProgram {
  pid_t child = -1;
  int master = -1;

  PtyProgram(const std::vector<std::string>& args, const fs::path& dir) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) {
      std::vector<char*> argv;
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      if (chdir(dir.c_str()) == 0) execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~PtyProgram() {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    close(master);
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Bytes read until the terminal stays quiet for the given time (after text was seen,
  // when one is named).
  std::size_t ReadUntilQuiet(std::string_view text = {}, int quietMs = 400) {
    std::string seen;
    std::size_t total = 0;
    bool found = text.empty();
    for (;;) {
      pollfd poller{master, POLLIN, 0};
      const int ready = poll(&poller, 1, found ? quietMs : 10000);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return found ? total : 0;
      char buffer[4096];
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got <= 0) return total;
      total += static_cast<std::size_t>(got);
      if (!found) {
        seen.append(buffer, static_cast<std::size_t>(got));
        found = seen.find(text) != std::string::npos;
      }
    }
  }
  void Type(std::string_view keys) const {
    if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
      std::perror("write to the pty");
  }
};

// The longest message of the sample.
std::string LongestMessage() {
  std::vector<std::string> messages = SampleMessages();
  return *std::max_element(
      messages.begin(), messages.end(), [](const std::string& a, const std::string& b) {
        return std::count(a.begin(), a.end(), '\n') < std::count(b.begin(), b.end(), '\n');
      });
}

void PageDownBytes(benchmark::State& state) {
  const fs::path dir = File().dir / "pager";
  const std::string message = LongestMessage();
  fs::create_directories(dir);
  WriteText(dir / "long.txt", message);
  MakeProgramDir(dir, dir / "long.txt");
  std::string unix = message;
  unix.erase(std::remove(unix.begin(), unix.end(), '\r'), unix.end());
  WriteText(dir / "less.txt", unix);
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("ZEK_DRIVES", ("C=" + dir.string()).c_str(), 1);
  setenv("ZEK_TICK_RATE", "2000", 1);
  unsetenv("LESS");
  const fs::path zekview = fs::path(ZEK_BENCH_BIN) / "zekview";
  std::size_t viewerBytes = 0, lessBytes = 0;
  for (auto _ : state) {
    {
      PtyProgram viewer({zekview.string()}, dir);
      viewer.ReadUntilQuiet("Pick a File");
      viewer.Type("\r");
      viewer.ReadUntilQuiet("message#");
      viewer.Type(" ");
      viewerBytes = viewer.ReadUntilQuiet();
    }
    {
      PtyProgram less({"/usr/bin/less", (dir / "less.txt").string()}, dir);
      less.ReadUntilQuiet();
      less.Type(" ");
      lessBytes = less.ReadUntilQuiet();
    }
  }
  fs::remove_all(dir);
  state.counters["zekview_bytes"] = static_cast<double>(viewerBytes);
  state.counters["less_bytes"] = static_cast<double>(lessBytes);
}

// Enter in the picker to the first page of a 2.6 MB file whose index is made (by a
// first run), at a fast clock: what is left is the load and any pause that does not
// follow the clock.
void FirstPage(benchmark::State& state) {
  const fs::path dir = File().dir / "first";
  MakeProgramDir(dir, FileOfSize(2600 * 1024));
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("ZEK_DRIVES", ("C=" + dir.string()).c_str(), 1);
  setenv("ZEK_TICK_RATE", "2000", 1);
  const std::string zekview = (fs::path(ZEK_BENCH_BIN) / "zekview").string();
  const auto open = [&] {
    auto viewer = std::make_unique<PtyProgram>(std::vector<std::string>{zekview}, dir);
    viewer->ReadUntilQuiet("Pick a File", 100);
    return viewer;
  };
  {
    auto indexing = open();
    indexing->Type("\r");
    indexing->ReadUntilQuiet("message#", 100);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto viewer = open();
    state.ResumeTiming();
    viewer->Type("\r");
    if (viewer->ReadUntilQuiet("message#", 0) == 0) state.SkipWithError("no first page");
    state.PauseTiming();
    viewer.reset();
    state.ResumeTiming();
  }
  fs::remove_all(dir);
}

void LoadIndex(benchmark::State& state) {
  const fs::path dir = File().dir / "first-load";
  MakeProgramDir(dir, FileOfSize(2600 * 1024));
  dosfs::ConfigureDrives("C=" + dir.string());
  console::StartHeadless({});
  viewer::Session session;
  session.state = File().state;
  session.state.FileDir = "C:\\";
  session.state.DataDir = "C:\\zekdat\\";
  session.state.ProgramDir = "C:\\";
  session.state.CurrentFile = "MAIL.TXT";
  viewer::BuildIndex(session.state);
  for (auto _ : state) benchmark::DoNotOptimize(viewer::LoadIndex(session));
  console::End();
  dosfs::ConfigureDrives("C=" + File().dir.string());
  fs::remove_all(dir);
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
BENCHMARK(PeakMemory)->Arg(1)->Arg(8)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakMemoryParse)->Arg(1)->Arg(8)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PageDownBytes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstPage)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(Parse)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SearchFullAdvise)->Unit(benchmark::kMillisecond);
BENCHMARK(GrepCountWord)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PrintAll)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchTerminalBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // The heap as zekview keeps it, for the sessions run here and the operations timed.
  console::KeepFreedHeap();
  if (argc == 3 && std::strcmp(argv[1], "session") == 0) return RunSession(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "parse") == 0) return RunParseSession(argv[2]);
  self = fs::canonical("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(File().dir);
  return 0;
}
