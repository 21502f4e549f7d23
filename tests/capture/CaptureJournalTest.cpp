// zekrep's run as one journaled operation, in a child process on a headless screen:
// stopped (as by a kill) or failed (as by a full disk) at every one of its
// file-changing steps, in a plain capture, a reset and an orphan restart, it leaves
// every file, after the next start, exactly as before or exactly as after; a
// termination signal that arrives meanwhile waits until the capture is complete; and a
// plain capture writes its journal once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "capture/CaptureRun.h"
#include "common/console/console.h"
#include "common/datastore/Journal.h"
#include "platform/dosfs/dosfs.h"
#include "tests/capture/CaptureInstall.h"
#include "tests/support/TempTree.h"
#include "tests/support/TreeStates.h"

namespace {

namespace fs = std::filesystem;
using datastore::JournalFault;
using zek_test::TreeState;

constexpr std::chrono::milliseconds kNoWait{0};
constexpr const char* kDataDir = "C:\\ZEK\\zekdat\\";

enum class Fault { None, Stop, Fail, Signal };
Fault g_fault = Fault::None;
int g_faultAt = 0;
int g_steps = 0;
// The lengths the journal had before the steps of a run: each write of it adds one.
fs::path g_journal;
std::set<std::uintmax_t> g_journalLengths;
JournalFault FaultAtChosenStep(int step) {
  g_steps = step;
  std::error_code missing;
  const std::uintmax_t length = fs::file_size(g_journal, missing);
  if (!missing) g_journalLengths.insert(length);
  if (step != g_faultAt) return JournalFault::None;
  switch (g_fault) {
    case Fault::Stop:
      return JournalFault::Stop;
    case Fault::Fail:
      return JournalFault::Fail;
    case Fault::Signal:
      kill(getpid(), SIGTERM);
      return JournalFault::None;
    case Fault::None:
      break;
  }
  return JournalFault::None;
}

// The program's delivered path, C:\ZEK\, as the install, on a memory file system
// where there is one (every step of a run flushes to the disk).
class CaptureJournal : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(install_ / "zekdat");
    zek_test::WriteHostFile(install_ / "zekdat" / "CONFDATE.DAT", "");
    fs::create_directories(root_ / "reader");
    zek_test::WriteHostFile(root_ / "reader" / "CURRENT.MSG", MakeMessage(9, "First"));
    dosfs::ConfigureDrives("C=" + root_.string());
  }

  // One zekrep run in a child, the fault met at step `at`. The child's wait status;
  // a run that ends by itself leaves the number of its steps in steps_ and of its
  // journal's writes in journalWrites_.
  int RunInChild(Fault fault = Fault::None, int at = 0) {
    const fs::path stepsFile = root_ / "steps";
    const fs::path writesFile = root_ / "journal-writes";
    g_journal = install_ / "zekdat" / "zekjrnl.dat";
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
      // The mail reader's directory as DOS's current one.
      if (chdir((root_ / "reader").c_str()) != 0) _exit(125);
      dosfs::ConfigureDrives("C=" + root_.string());
      g_fault = fault;
      g_faultAt = at;
      datastore::SetJournalStepHook(FaultAtChosenStep);
      console::StartHeadless({});
      capture::RunCapture(false);
      console::End();
      zek_test::WriteHostFile(stepsFile, std::to_string(g_steps));
      zek_test::WriteHostFile(writesFile, std::to_string(g_journalLengths.size()));
      _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) throw std::runtime_error("waitpid failed");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      steps_ = std::stoi(zek_test::ReadHostFile(stepsFile));
      journalWrites_ = std::stoi(zek_test::ReadHostFile(writesFile));
    }
    return status;
  }
  TreeState State() const { return zek_test::ReadTreeState(install_); }

  // The fault at every step in turn, each time from the state before; after each,
  // the next start (a recovery) must find every file as before or as after.
  void FaultAtEveryStep(Fault fault, const std::string& scenario) {
    const TreeState before = State();
    ASSERT_EQ(RunInChild(), 0);
    const int steps = steps_;
    const TreeState after = zek_test::BytesOnly(State());
    ASSERT_NE(after, zek_test::BytesOnly(before));
    int asBefore = 0;
    for (int at = 1; at <= steps; ++at) {
      zek_test::WriteTreeState(install_, before);
      const int status = RunInChild(fault, at);
      ASSERT_TRUE(WIFEXITED(status)) << scenario << " step " << at;
      EXPECT_NE(datastore::RecoverJournal(kDataDir, kNoWait), datastore::Recovery::Stuck)
          << scenario << " step " << at;
      const TreeState now = State();
      if (now == before) {
        ++asBefore;
      } else {
        EXPECT_EQ(zek_test::BytesOnly(now), after) << scenario << " step " << at;
      }
    }
    // Most steps come before the commit; only the tidying after it keeps the message.
    EXPECT_GT(asBefore, steps / 2) << scenario;
    EXPECT_LT(asBefore, steps) << scenario;
  }

  zek_test::TempTree tree_{fs::is_directory("/dev/shm") ? "/dev/shm/zekcj." : "zekcj."};
  const fs::path root_ = tree_.Root();
  const fs::path install_ = root_ / "zek";
  int steps_ = 0;
  int journalWrites_ = 0;
};

struct Scenario {
  const char* name;
  std::function<void(const fs::path& install)> arrange;  // after one capture
};
const Scenario kScenarios[] = {
    {"a second capture", [](const fs::path&) {}},
    {"the reset of a filed capture",
     [](const fs::path& install) {
       zek_test::WriteHostFile(install / "zekdat" / "CONFDATE.DAT",
                               "03-04-199305:06:08\r\n01-01-198001:01:00\r\n");
     }},
    {"the restart of an orphaned index",
     [](const fs::path& install) { fs::remove(install / "$current.txt"); }},
};

TEST_F(CaptureJournal, StoppedOrFailedAtAnyStepIsFoundAsBeforeOrAfter) {
  ASSERT_EQ(RunInChild(), 0);
  const TreeState first = State();
  for (const Fault fault : {Fault::Stop, Fault::Fail}) {
    for (const Scenario& scenario : kScenarios) {
      zek_test::WriteTreeState(install_, first);
      scenario.arrange(install_);
      FaultAtEveryStep(
          fault, std::string(fault == Fault::Stop ? "stopped in " : "failed in ") + scenario.name);
    }
  }
}

TEST_F(CaptureJournal, PlainCaptureWritesItsJournalOnce) {
  ASSERT_EQ(RunInChild(), 0);
  ASSERT_EQ(RunInChild(), 0);
  EXPECT_EQ(journalWrites_, 1);
}

TEST_F(CaptureJournal, TerminationSignalWaitsForTheWholeCapture) {
  ASSERT_EQ(RunInChild(), 0);
  const TreeState before = State();
  ASSERT_EQ(RunInChild(), 0);
  const int steps = steps_;
  const TreeState after = zek_test::BytesOnly(State());
  for (const int at : {1, steps / 2, steps}) {
    zek_test::WriteTreeState(install_, before);
    const int status = RunInChild(Fault::Signal, at);
    ASSERT_TRUE(WIFSIGNALED(status)) << at;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(zek_test::BytesOnly(State()), after) << "signal at step " << at;
    EXPECT_FALSE(fs::exists(install_ / "zekdat" / "zekjrnl.dat"));
  }
}

}  // namespace
