// The files are opened and their indexes read on this thread, as the file services are
// not shared between threads; workers search them, and each file's lines are written
// once every file before it is written, so the output is the same at any speed.
#include "finder/FindAll.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "finder/HeaderFields.h"

namespace finder {
namespace {

constexpr int kMostThreads = 8;
constexpr auto kProgressAfter = std::chrono::milliseconds(300);
constexpr auto kProgressEvery = std::chrono::milliseconds(200);

struct Slot {
  std::optional<PreparedFile> file;
  FileOutcome outcome;
  std::string openProblem;  // why the file could not be opened
  bool done = false;
};

int ThreadCount(const FindOptions& options, std::size_t files) {
  int threads = options.threads;
  if (threads <= 0) {
    threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
  }
  return std::max(1, std::min(threads, static_cast<int>(files)));
}

std::string CountLine(int hits, std::size_t files) {
  return std::to_string(hits) + (hits == 1 ? " message" : " messages") + " found in " +
         std::to_string(files) + (files == 1 ? " file" : " files") + "\n";
}

// The one line of progress on a terminal: shown once the run has taken a while, so a
// quick search over small files never draws it.
class Progress {
 public:
  Progress(bool wanted, std::FILE* to)
      : wanted_(wanted), to_(to), start_(std::chrono::steady_clock::now()) {}

  void Show(std::uint64_t bytes, std::size_t filesDone, std::size_t files) {
    if (!wanted_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < kProgressAfter || (drawn_ && now - last_ < kProgressEvery)) return;
    last_ = now;
    drawn_ = true;
    std::fprintf(to_, "\rzekfind: %zu of %zu files, %llu MB read", filesDone, files,
                 static_cast<unsigned long long>(bytes >> 20));
    std::fflush(to_);
  }
  // Takes the line away before anything else is written to the terminal.
  void Clear() {
    if (!drawn_) return;
    std::fputs("\r\033[K", to_);
    std::fflush(to_);
    drawn_ = false;
  }

 private:
  bool wanted_;
  std::FILE* to_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_{};
  bool drawn_ = false;
};

}  // namespace

std::vector<SearchTarget> InstallTargets(const std::string& programDir, const FindQuery& query) {
  std::vector<SearchTarget> targets;
  const std::string dataDir = datastore::DataDir(programDir);
  auto indexed = [](const datastore::IndexFiles& index) {
    return dosfs::Exists(index.rec) && dosfs::Exists(index.num) && dosfs::Exists(index.mes);
  };
  const std::string capture = programDir + std::string(datastore::kCaptureFile);
  if (dosfs::Exists(capture)) {
    const datastore::IndexFiles index = datastore::IndexFilesFor(dataDir, datastore::kCaptureBase);
    targets.push_back({std::string(datastore::kCaptureFile), capture,
                       indexed(index) ? std::optional(index) : std::nullopt});
  }
  for (const dosfs::DirEntry& entry : dosfs::Search(dataDir + "(*.txt")) {
    if (entry.attr & (dosfs::kAttrDirectory | dosfs::kAttrSystem | dosfs::kAttrVolume)) continue;
    const std::string base = datastore::MessageFileBase(entry.name);
    // "(05)0" holds conference 05 only: another number's file need not be read.
    const std::size_t close = base.find(')');
    if (query.conference && close != std::string::npos &&
        !SameConference(std::string_view(base).substr(1, close - 1), *query.conference)) {
      continue;
    }
    const datastore::ConferenceFiles files = datastore::ConferenceFilesFor(dataDir, base);
    targets.push_back(
        {base, files.txt, indexed(files.index) ? std::optional(files.index) : std::nullopt});
  }
  return targets;
}

int FindAll(const std::vector<SearchTarget>& targets, const FindQuery& query,
            const FindOptions& options, std::FILE* out, std::FILE* errors) {
  std::vector<Slot> slots(targets.size());
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::size_t> ready;  // prepared, waiting for a worker
  bool allPrepared = false;
  std::atomic<std::uint64_t> bytesDone{0};

  Progress progress(options.progress, errors);
  std::size_t written = 0;  // slots whose lines are out
  int hits = 0;
  bool faulty = false;
  const int threads = ThreadCount(options, targets.size());
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (;;) {
        std::size_t i = 0;
        {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return !ready.empty() || allPrepared; });
          if (ready.empty()) return;
          i = ready.front();
          ready.pop_front();
        }
        // Lines past what a file may hold wait until every file before it is written.
        const HitLinesSink sink = [&, i](std::string& lines) {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return written == i; });
          progress.Clear();
          std::fputs(lines.c_str(), out);
          lines.clear();
        };
        FileOutcome outcome = SearchPreparedFile(*slots[i].file, query, bytesDone, sink);
        std::lock_guard lock(mutex);
        slots[i].outcome = std::move(outcome);
        slots[i].done = true;
        changed.notify_all();
      }
    });
  }

  // Writes the finished slots at the front; called with the lock held.
  auto writeFinished = [&] {
    while (written < slots.size() && slots[written].done) {
      Slot& slot = slots[written];
      progress.Clear();
      const char* label = targets[written].label.c_str();
      if (!slot.openProblem.empty()) {
        std::fprintf(errors, "zekfind: %s: %s\n", label, slot.openProblem.c_str());
        faulty = true;
      } else {
        if (!slot.file->indexProblem.empty()) {
          std::fprintf(errors, "zekfind: %s: %s, so its separators were scanned instead\n", label,
                       slot.file->indexProblem.c_str());
        }
        std::fputs(slot.outcome.hitLines.c_str(), out);
        hits += slot.outcome.hits;
        if (!slot.outcome.problem.empty()) {
          std::fprintf(errors, "zekfind: %s: %s\n", label, slot.outcome.problem.c_str());
          faulty = true;
        }
      }
      slot = Slot{};  // its file closed, its lines freed
      slot.done = true;
      ++written;
      changed.notify_all();
    }
  };
  // Waits for done, writing what is finished and showing the progress meanwhile.
  auto waitFor = [&](std::unique_lock<std::mutex>& lock, auto done) {
    for (;;) {
      writeFinished();
      if (done()) return;
      progress.Show(bytesDone, written, slots.size());
      changed.wait_for(lock, kProgressEvery);
    }
  };

  for (std::size_t i = 0; i < targets.size(); ++i) {
    std::optional<PreparedFile> file;
    std::string problem;
    try {
      file.emplace(PrepareFile(targets[i]));
    } catch (const std::exception& fault) {  // a DosFault, or memory that ran out
      problem = fault.what();
    }
    std::unique_lock lock(mutex);
    if (file) {
      slots[i].file = std::move(file);
      ready.push_back(i);
    } else {
      slots[i].openProblem = problem;
      slots[i].done = true;
    }
    changed.notify_all();
    // A few files ahead of the workers at most, so memory stays that of a few files.
    waitFor(lock, [&] {
      return ready.size() < static_cast<std::size_t>(threads) &&
             i + 1 - written <= 2 * static_cast<std::size_t>(threads);
    });
  }
  {
    std::unique_lock lock(mutex);
    allPrepared = true;
    changed.notify_all();
    waitFor(lock, [&] { return written == slots.size(); });
  }
  for (std::thread& worker : workers) worker.join();
  progress.Clear();
  if (query.countOnly) {
    std::fprintf(out, "%d\n", hits);
  } else {
    std::fputs(CountLine(hits, targets.size()).c_str(), out);
  }
  std::fflush(out);
  if (faulty) return kFault;
  return hits > 0 ? kFound : kNothingFound;
}

}  // namespace finder
