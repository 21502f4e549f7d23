// Benchmark of `zekcheck print` over a growing number of conference files: a
// temporary install with that many conferences is listed to the printer (the key
// typed on a pseudo-terminal, the print-out sent to /dev/null), beside awk reading
// lines 2 and 6 of the same files, which is the floor for the reads the list needs.
//
//   conference_list_bench [conferences ...]    (500 2000 10000 by default)
//   conference_list_bench make DIR CONFERENCES  makes such an install in DIR and keeps it
//   conference_list_bench run DIR               lists the install in DIR once
//
// ZEK_BENCH_BIN names the folder of the built programs (the build's bin by default).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBbsCount = 10;
constexpr int kRuns = 5;
// The prompt ends the graphics screen's 40-column text, a blank after each character.
constexpr std::string_view kPromptEnd = "r i n t e r ?";

fs::path BinDir() {
  const char* named = std::getenv("ZEK_BENCH_BIN");
  return named != nullptr && *named != '\0' ? fs::path(named) : fs::path(ZEK_BENCH_BIN);
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string BbsLine(int bbs) {
  return " BBS: Harbour Lights number " + std::to_string(bbs);
}

// One message of a conference, as a parse leaves it: line 2 the BBS, line 6 the
// conference.
std::string ConferenceMessage(int conference, int bbs) {
  return CrLfLines({std::string(75, '='), BbsLine(bbs), "Date: 12-01-26 (21:14)  Number: 1",
                    "From: NORA VANCE", "  To: ALL",
                    "Subj: Hello                          Conf: (" + std::to_string(conference) +
                        ") General talk",
                    std::string(75, '-'), "Body text of the message.", ""});
}

// The drive map every program of a run sees: C: is the folder that holds the install,
// so no folder of the machine outside it is walked.
void UseDriveOf(const fs::path& root) {
  setenv("ZEK_DRIVES", ("C=" + root.string()).c_str(), 1);
  setenv("ZEK_TICK_RATE", "1000000", 1);
  setenv("ZEK_PRINTER", "/dev/null", 1);
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
}

void RunQuietly(const std::vector<std::string>& args, const fs::path& dir) {
  std::vector<std::string> strings = args;
  std::vector<char*> argv;
  for (std::string& arg : strings) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  fs::current_path(previous);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (failed != 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    throw std::runtime_error(args[0] + " failed");
}

// An install in root/zek made by setupzek, with a registry of kBbsCount BBSes and
// `conferences` conference files spread over them, named in lower case as a parse
// names them, and the parse request that points the list at the install.
void MakeInstall(const fs::path& root, int conferences) {
  UseDriveOf(root);
  const fs::path install = root / "zek";
  RunQuietly({(BinDir() / "setupzek").string(), install.string()}, root);
  std::vector<std::string> registry{"**** DO NOT FOR *ANY* REASON CHANGE OR ERASE THIS FILE! ****"};
  for (int bbs = 0; bbs < kBbsCount; ++bbs) registry.push_back(BbsLine(bbs));
  WriteFile(install / "zekbbs.dat", CrLfLines(registry));
  WriteFile(install / "zekpbbs.dat", CrLfLines({"C:\\ZEK\\", "$current.txt"}));
  for (int i = 0; i < conferences; ++i) {
    const int bbs = i % kBbsCount;
    const int conference = i / kBbsCount + 1;
    const std::string number = (conference < 10 ? "0" : "") + std::to_string(conference);
    WriteFile(install / "zekdat" / ("(" + number + ")" + std::to_string(bbs) + ".txt"),
              ConferenceMessage(conference, bbs));
  }
}

std::vector<fs::path> ConferenceFiles(const fs::path& install) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(install / "zekdat")) {
    const std::string name = entry.path().filename().string();
    if (name.front() == '(' && entry.path().extension() == ".txt") found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Reads what the child writes to the terminal until the text has come (true) or the
// terminal closes (false); an empty text reads to the close.
bool ReadUntil(int master, std::string_view text) {
  std::string seen;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    if (text.empty()) continue;
    seen.append(buffer, static_cast<std::size_t>(got));
    if (seen.find(text) != std::string::npos) return true;
    if (seen.size() > text.size()) seen.erase(0, seen.size() - text.size());
  }
}

// Runs `zekcheck print` in the install on an 80 x 25 pseudo-terminal, answers its
// prompt with P and waits for its end; the wall time in milliseconds.
double ListToPrinter(const fs::path& install) {
  const fs::path program = install / "zekcheck";
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const Clock::time_point start = Clock::now();
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) throw std::runtime_error("forkpty failed");
  if (child == 0) {
    if (chdir(install.c_str()) == 0) execl(program.c_str(), program.c_str(), "print", nullptr);
    _exit(127);
  }
  const bool prompted = ReadUntil(master, kPromptEnd);
  if (prompted && write(master, "p", 1) != 1) throw std::runtime_error("cannot type P");
  ReadUntil(master, {});
  int status = 0;
  waitpid(child, &status, 0);
  const Clock::time_point stop = Clock::now();
  close(master);
  if (!prompted || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("zekcheck print did not run to its end");
  return std::chrono::duration<double, std::milli>(stop - start).count();
}

// awk printing lines 2 and 6 of every conference file into a pipe that is read
// (GNU tools can stop early when their output is /dev/null); milliseconds.
double AwkLinesTwoAndSix(const std::vector<fs::path>& files) {
  std::vector<std::string> args{"/usr/bin/awk", "FNR==2||FNR==6{print} FNR==6{nextfile}"};
  for (const fs::path& file : files) args.push_back(file.string());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (failed != 0) throw std::runtime_error("cannot start awk");
  std::size_t lines = 0;
  char buffer[65536];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    lines += static_cast<std::size_t>(std::count(buffer, buffer + got, '\n'));
  }
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  const Clock::time_point stop = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || lines != 2 * files.size())
    throw std::runtime_error("awk did not read every file");
  return std::chrono::duration<double, std::milli>(stop - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Compare(const std::vector<int>& counts) {
  std::printf("zekcheck print (to the printer) beside awk reading lines 2 and 6, median of %d\n",
              kRuns);
  std::printf("%12s %16s %12s %8s\n", "conferences", "zekcheck print", "awk", "ratio");
  for (int count : counts) {
    std::string pattern = (fs::temp_directory_path() / "zeklist.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    const fs::path root = pattern;
    MakeInstall(root, count);
    const std::vector<fs::path> files = ConferenceFiles(root / "zek");
    std::vector<double> listTimes;
    std::vector<double> awkTimes;
    ListToPrinter(root / "zek");  // warms the caches for both
    for (int run = 0; run < kRuns; ++run) {
      listTimes.push_back(ListToPrinter(root / "zek"));
      awkTimes.push_back(AwkLinesTwoAndSix(files));
    }
    const double list = Median(listTimes);
    const double awk = Median(awkTimes);
    std::printf("%12d %13.1f ms %9.1f ms %8.1f\n", count, list, awk, list / awk);
    std::fflush(stdout);
    fs::remove_all(root);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "make") {
      fs::create_directories(args[1]);
      MakeInstall(fs::absolute(args[1]), std::stoi(args[2]));
      return 0;
    }
    if (args.size() == 2 && args[0] == "run") {
      UseDriveOf(fs::absolute(args[1]));
      ListToPrinter(fs::absolute(args[1]) / "zek");
      return 0;
    }
    std::vector<int> counts;
    for (const std::string& arg : args) counts.push_back(std::stoi(arg));
    if (counts.empty()) counts = {500, 2000, 10000};
    Compare(counts);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "conference_list_bench: %s\n", error.what());
    return 1;
  }
}
