// Benchmark of zekqwk against zekrep on the same messages: a packet of 32767 messages
// (the most a capture file holds) is made from the messages of the QWK fixtures, taken
// in turn, and imported by one zekqwk run into a temporary install; then each message
// it captured is written as "CURRENT.MSG" and captured by one zekrep run of its own
// into a second install. Both capture files must come out byte for byte the same.
//
// PeakMemory: zekqwk's peak resident size and time beside its anchor, `unzip -p` of the
// packet's MESSAGES.DAT, which reads the same member once and holds little: the two are
// run in turn, the install put back as setupzek left it before each zekqwk run, and the
// medians and the median of the paired ratios are given.
//
//   qwk_bench [messages] [zekrep runs] [bin-dir] [qwk-fixtures] [extra text blocks]
//             [paired runs]
// With fewer zekrep runs than messages, zekrep's time for all of them is the median
// run times the messages. Extra text blocks (of 128 bytes) make each message longer.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/TimedRun.h"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kBlock = 128;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadMember(const fs::path& packet, const char* name) {
  int error = 0;
  zip_t* archive = zip_open(packet.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) throw std::runtime_error("cannot open " + packet.string());
  zip_stat_t stat;
  zip_file_t* member = nullptr;
  std::string bytes;
  if (zip_stat(archive, name, ZIP_FL_NOCASE, &stat) == 0 &&
      (member = zip_fopen(archive, name, ZIP_FL_NOCASE)) != nullptr) {
    bytes.resize(stat.size);
    const zip_int64_t read = zip_fread(member, bytes.data(), stat.size);
    zip_fclose(member);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) bytes.clear();
  }
  zip_discard(archive);
  if (bytes.empty())
    throw std::runtime_error("cannot read " + std::string(name) + " of " + packet.string());
  return bytes;
}

// The messages of a MESSAGES.DAT, each its header block and text blocks.
std::vector<std::string> MessageBlocks(const std::string& messagesDat) {
  std::vector<std::string> messages;
  for (std::size_t at = kBlock; at + kBlock <= messagesDat.size();) {
    const std::size_t blocks = std::stoul(messagesDat.substr(at + 116, 6));
    // A count of 0 would hold the loop on one header.
    if (blocks == 0) throw std::runtime_error("a message header counts 0 blocks");
    messages.push_back(messagesDat.substr(at, blocks * kBlock));
    at += blocks * kBlock;
  }
  return messages;
}

void WritePacket(const fs::path& path, const std::string& control, const std::string& messages) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("cannot create " + path.string());
  const std::pair<const char*, const std::string*> members[] = {{"CONTROL.DAT", &control},
                                                                {"MESSAGES.DAT", &messages}};
  for (const auto& [name, bytes] : members) {
    zip_source_t* source = zip_source_buffer(archive, bytes->data(), bytes->size(), 0);
    if (source == nullptr || zip_file_add(archive, name, source, 0) < 0)
      throw std::runtime_error("cannot add " + std::string(name));
  }
  if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path.string());
}

// Appends blocks text blocks of short lines to a message, counted in its header.
std::string Lengthened(std::string message, std::size_t blocks) {
  if (blocks == 0) return message;
  std::string text;
  while (text.size() < blocks * kBlock) text += "Another line of the text of a longer message.\xE3";
  text.resize(blocks * kBlock, ' ');
  const std::size_t count = message.size() / kBlock + blocks;
  std::string field = std::to_string(count);
  field.resize(6, ' ');
  message.replace(116, 6, field);
  return message + text;
}

struct Measured {
  double seconds = 0;
  double peakMB = 0;
};

// Runs args in dir with stdout to /dev/null: its wall time and peak resident size.
Measured MeasuredRun(const std::vector<std::string>& args, const fs::path& dir) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const auto stop = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
  return {std::chrono::duration<double>(stop - start).count(),
          static_cast<double>(usage.ru_maxrss) / 1024};
}

// The messages of a capture file: runs of lines that begin at a line of 75 "=".
std::vector<std::string> SplitCapture(const std::string& file) {
  const std::string separator = std::string(75, '=') + "\r\n";
  std::vector<std::string> messages;
  for (std::size_t at = file.find(separator); at != std::string::npos;) {
    const std::size_t next = file.find("\r\n" + separator, at);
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

// An install as setupzek left it: the names of its files, and its data folder whole.
struct InstallState {
  std::set<fs::path> files;
  std::map<fs::path, std::string> data;
};

InstallState StateOf(const fs::path& install) {
  InstallState state;
  for (const fs::directory_entry& entry : fs::directory_iterator(install))
    if (entry.is_regular_file()) state.files.insert(entry.path());
  for (const fs::directory_entry& entry : fs::directory_iterator(install / "zekdat"))
    state.data[entry.path()] = ReadFile(entry.path());
  return state;
}

// Removes what a run added and writes the data files back.
void PutBack(const fs::path& install, const InstallState& state) {
  for (const fs::directory_entry& entry : fs::directory_iterator(install))
    if (entry.is_regular_file() && state.files.count(entry.path()) == 0) fs::remove(entry.path());
  for (const fs::directory_entry& entry : fs::directory_iterator(install / "zekdat"))
    if (state.data.count(entry.path()) == 0) fs::remove(entry.path());
  for (const auto& [path, bytes] : state.data) std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::size_t count = argc > 1 ? std::stoul(argv[1]) : 32767;
    // At least one zekrep run: its median stands for the runs not made.
    std::size_t repRuns = std::max<std::size_t>(argc > 2 ? std::stoul(argv[2]) : count, 1);
    // An empty argument keeps the default, so that a later one can be given.
    const fs::path bin = argc > 3 && *argv[3] != '\0' ? fs::path(argv[3]) : fs::path(ZEK_BENCH_BIN);
    const fs::path fixtures =
        argc > 4 && *argv[4] != '\0' ? fs::path(argv[4]) : fs::path(ZEK_BENCH_QWK);
    const std::size_t extraBlocks = argc > 5 ? std::stoul(argv[5]) : 0;
    const std::size_t pairedRuns = std::max<std::size_t>(argc > 6 ? std::stoul(argv[6]) : 11, 1);

    std::vector<std::string> pool;
    for (const char* name : {"MULTICNF.QWK", "DEMO1.QWK", "ANSI_DEMO.QWK"}) {
      const std::vector<std::string> blocks =
          MessageBlocks(ReadMember(fixtures / "qwknet" / name, "MESSAGES.DAT"));
      pool.insert(pool.end(), blocks.begin(), blocks.end());
    }
    const std::vector<std::string> pcboard =
        MessageBlocks(ReadFile(fixtures / "pcboard" / "messages.dat"));
    pool.insert(pool.end(), pcboard.begin(), pcboard.end());
    std::string messagesDat(kBlock, ' ');
    for (std::string& message : pool) message = Lengthened(std::move(message), extraBlocks);
    for (std::size_t i = 0; i < count; ++i) messagesDat += pool[i % pool.size()];

    std::string pattern = (fs::temp_directory_path() / "zekqwkbench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    const fs::path root = pattern;
    const fs::path reader = root / "reader";
    fs::create_directories(reader);
    const fs::path packet = root / "BENCH.QWK";
    WritePacket(packet, ReadFile(fixtures / "pcboard" / "control.dat"), messagesDat);
    // A child's peak size starts from this process's own, so the packet is let go.
    const std::size_t messagesSize = messagesDat.size();
    std::string().swap(messagesDat);
    std::vector<std::string>().swap(pool);
    setenv("ZEK_DRIVES", ("C=" + root.string()).c_str(), 1);
    setenv("ZEK_TICK_RATE", "1000000", 1);
    for (const char* install : {"qwk", "rep"})
      bench::TimedRun({(bin / "setupzek").string(), (root / install).string()}, root);

    const InstallState setUp = StateOf(root / "qwk");
    std::vector<double> unzipTimes;
    std::vector<double> qwkTimes;
    std::vector<double> ratios;
    double unzipPeak = 0;
    double qwkPeak = 0;
    for (std::size_t run = 0; run < pairedRuns; ++run) {
      PutBack(root / "qwk", setUp);
      const Measured unzip = MeasuredRun({"unzip", "-p", packet.string(), "MESSAGES.DAT"}, root);
      const Measured qwk = MeasuredRun({(root / "qwk" / "zekqwk").string(), packet.string()}, root);
      unzipTimes.push_back(unzip.seconds);
      qwkTimes.push_back(qwk.seconds);
      ratios.push_back(qwk.seconds / unzip.seconds);
      unzipPeak = std::max(unzipPeak, unzip.peakMB);
      qwkPeak = std::max(qwkPeak, qwk.peakMB);
    }
    const double qwkTime = Median(qwkTimes);
    const std::string captured = ReadFile(root / "qwk" / "$current.txt");
    const std::vector<std::string> messages = SplitCapture(captured);
    if (messages.size() != count) throw std::runtime_error("zekqwk captured a wrong count");
    repRuns = std::min(repRuns, messages.size());

    std::vector<double> repTimes;
    for (std::size_t i = 0; i < repRuns; ++i) {
      std::ofstream(reader / "CURRENT.MSG", std::ios::binary) << messages[i];
      repTimes.push_back(bench::TimedRun({(root / "rep" / "zekrep").string()}, reader));
    }
    double repTotal = 0;
    for (const double time : repTimes) repTotal += time;
    if (repRuns == messages.size() && ReadFile(root / "rep" / "$current.txt") != captured)
      throw std::runtime_error("zekrep's capture file differs from zekqwk's");
    const double repMedian = Median(repTimes);
    const double repAll =
        repRuns == messages.size() ? repTotal : repMedian * static_cast<double>(messages.size());

    std::printf("packet: %zu messages, MESSAGES.DAT %.1f MB, capture file %.1f MB\n", count,
                static_cast<double>(messagesSize) / 1e6,
                static_cast<double>(captured.size()) / 1e6);
    std::printf("zekqwk, median run:     %8.2f s\n", qwkTime);
    std::printf("zekrep, %5zu runs:      %8.2f s (median %.2f ms a message)%s\n", repRuns, repAll,
                repMedian * 1e3, repRuns == messages.size() ? "" : ", estimated for all");
    std::printf("ratio zekrep / zekqwk:  %8.0f\n", repAll / qwkTime);
    std::printf(
        "PeakMemory: zekqwk %.1f MB, unzip -p %.1f MB; %zu paired runs, median %.3f s against "
        "%.3f s, ratio median %.2fx (%.2f-%.2fx)\n",
        qwkPeak, unzipPeak, pairedRuns, qwkTime, Median(unzipTimes), Median(ratios),
        *std::min_element(ratios.begin(), ratios.end()),
        *std::max_element(ratios.begin(), ratios.end()));
    fs::remove_all(root);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qwk_bench: %s\n", error.what());
    return 1;
  }
}
