// P and W: the four selections to the printer and to MYZEK.TXT as bytes and the states
// they leave, the refusal over MYZEK.TXT, the add-or-replace question, and the faults of
// the printer and of a full disk ending in their messages and a restart.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "common/datastore/Journal.h"
#include "output/end/FaultHandler.h"
#include "session/BuildIndex.h"
#include "session/ReadIndex.h"
#include "tests/output/OutputFixture.h"
#include "tests/support/GoldenScreen.h"

namespace {

using namespace output_test;

// Messages of 3, 24 and 1 lines: the last is its separator line alone.
const std::vector<int> kLines = {3, 24, 1};

std::string Bytes(const std::vector<int>& messages, bool formFeeds) {
  std::string bytes;
  for (int m : messages) {
    bytes += MessageBytes(kLines[m - 1], "m" + std::to_string(m));
    if (formFeeds) bytes += '\f';
  }
  return bytes;
}

struct BatchCase {
  const char* name;
  char key;  // P or W
  int item;
  int current;
  std::vector<State> before;
  std::vector<int> out;  // the messages sent, in order
  std::vector<State> after;
};

const BatchCase kBatches[] = {
    {"PrintThis", 'P', 1, 2, {M, N, H}, {2}, {M, N, H}},
    {"PrintThisOneLineMessage", 'P', 1, 3, {N, N, N}, {3}, {N, N, N}},
    {"PrintMarkedClearsMarksAndHits", 'P', 2, 2, {M, H, B}, {1, 3}, {N, H, N}},
    {"PrintMarkedWithNoneSendsNothing", 'P', 2, 1, {N, H, N}, {}, {N, H, N}},
    {"PrintAllButMarked", 'P', 3, 1, {M, H, N}, {2, 3}, {M, H, N}},
    {"PrintAllButMarkedWithNoneSendsAll", 'P', 3, 1, {N, N, N}, {1, 2, 3}, {N, N, N}},
    {"PrintAll", 'P', 4, 3, {B, T, M}, {1, 2, 3}, {B, T, M}},
    {"SaveThis", 'W', 1, 1, {N, N, N}, {1}, {N, N, N}},
    {"SaveMarkedKeepsHits", 'W', 2, 1, {B, N, M}, {1, 3}, {H, N, N}},
    {"SaveAllButMarked", 'W', 3, 2, {N, B, N}, {1, 3}, {N, B, N}},
    {"SaveAll", 'W', 4, 2, {H, N, M}, {1, 2, 3}, {H, N, M}},
};

class BatchTest : public OutputTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchTest, SendsTheSelectionAndLeavesItsStates) {
  const BatchCase& c = GetParam();
  Load(MessageFile(kLines));
  SetStates(c.before);
  session_.current.CurrentMsg = c.current;
  RunKeys(Keys{Char(c.key)} + Item(c.item), 1);

  const bool printing = c.key == 'P';
  EXPECT_EQ(printing ? Printed() : Saved(), Bytes(c.out, printing));
  EXPECT_EQ(printing ? Saved() : Printed(), "");
  EXPECT_EQ(States(), c.after);
  // Back on the message the batch started from, in text mode, printing again.
  EXPECT_EQ(stopped_, viewer::Next::WaitKey);
  EXPECT_EQ(session_.current.CurrentMsg, c.current);
  EXPECT_FALSE(console::InGraphicsMode());
  EXPECT_EQ(session_.viewer.WriteMode, viewer::WriteTarget::Printer);
  EXPECT_FALSE(session_.progress.armed);
  EXPECT_EQ(RowStart(2, 10), kSep.substr(0, 10));
}

INSTANTIATE_TEST_SUITE_P(Selections, BatchTest, ::testing::ValuesIn(kBatches),
                         [](const auto& param) { return std::string(param.param.name); });

// The menus as they wait for a key: the sweep's columns left dimmed, the panel with its
// shadow, the hint line and the items centred; on a marked message the sweep leaves the
// marked colours and the shadow is dark grey.
TEST_F(OutputTest, MenusOverThePlainAndTheMarkedMessage) {
  struct Menu {
    const char* label;
    char key;
    State state;
    const char* title;
  };
  const Menu menus[] = {{"print", 'P', N, "Print Menu"},
                        {"save-marked", 'W', M, "Save to Disk"},
                        {"search", 'S', N, "(ESC) Return"}};
  Load(MessageFile({30}));
  for (const Menu& menu : menus) {
    SetStates({menu.state});
    const auto capture = RunCapturing({Char(menu.key), kEsc}, 1, menu.title);
    ASSERT_TRUE(capture->Taken()) << menu.label;
    EXPECT_TRUE(zek_test::MatchesGoldenScreen(capture->Screen(), {2, 1, 24, 80}, menu.label));
  }
}

TEST_F(OutputTest, ABatchIsOnePrintJob) {
  // tee starts its file afresh at each run: a job a message would leave only the last.
  setenv("ZEK_PRINTER", ("|tee " + tree_.Host("job.out")).c_str(), 1);
  Load(MessageFile(kLines));
  RunKeys(Keys{Char('P')} + Item(4), 1);
  EXPECT_EQ(tree_.Read("job.out"), Bytes({1, 2, 3}, true));
}

TEST_F(OutputTest, QuitAndEscLeaveTheMenuWithoutOutput) {
  Load(MessageFile(kLines));
  for (const Keys& leave : {Item(5), Keys{kEsc}}) {
    RunKeys(Keys{Char('W')} + leave, 1);
    EXPECT_EQ(Saved(), "");
    EXPECT_EQ(session_.viewer.WriteMode, viewer::WriteTarget::Printer);
    EXPECT_EQ(RowStart(2, 10), kSep.substr(0, 10));
  }
}

TEST_F(OutputTest, SavingIsRefusedWhileMyzekIsViewedEvenForQuit) {
  UseFile("MYZEK.TXT", MessageFile(kLines));
  (void)viewer::LoadIndex(session_);
  const std::string before = Saved();
  for (int item : {1, 5}) {
    const auto watch = RunWatched(Keys{Char('W')} + Item(item), 1);
    EXPECT_TRUE(watch->ScreenSaw("Can't manipulate this file.")) << item;
    EXPECT_TRUE(watch->ScreenSaw("Sorry Ann")) << item;
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(session_.viewer.WriteMode, viewer::WriteTarget::Printer);
  }
  // Printing it works as on any file.
  RunKeys(Keys{Char('P')} + Item(4), 1);
  EXPECT_EQ(Printed(), Bytes({1, 2, 3}, true));
}

TEST_F(OutputTest, ReplaceDeletesTheOldFileAnyOtherAnswerAppends) {
  Load(MessageFile(kLines));
  struct Answer {
    Keys keys;
    bool kept;
  };
  const Answer answers[] = {
      {{Char('r'), kEnter}, false}, {{Char('A'), kEnter}, true}, {{kEsc}, true}};
  for (const Answer& answer : answers) {
    tree_.Write("MYZEK.TXT", "old\r\n");
    RunKeys(Keys{Char('W')} + Item(1) + answer.keys, 1);
    EXPECT_EQ(Saved(), (answer.kept ? "old\r\n" : "") + Bytes({1}, false));
  }
}

// Enough messages for several blocks of output, each ending a message.
const std::vector<int> kManyLines(400, 24);

std::string ManyBytes(bool formFeeds) {
  std::string bytes;
  for (std::size_t m = 0; m < kManyLines.size(); ++m) {
    bytes += Message(kManyLines[m], "m" + std::to_string(m + 1));
    if (formFeeds) bytes += '\f';
  }
  return bytes;
}

int g_stopAt = 0;
int g_steps = 0;
datastore::JournalFault StopAtChosenStep(int step) {
  g_steps = step;
  return step == g_stopAt ? datastore::JournalFault::Stop : datastore::JournalFault::None;
}

// A save of many messages onto an existing MYZEK.TXT, added to or replacing it, in a
// child stopped (as by a kill) at each of its file-changing steps in turn: after the
// next start's recovery the file holds its old text, or what the whole save gives.
TEST_F(OutputTest, ASaveStoppedAtAnyStepLeavesMyzekAsBeforeOrWhole) {
  struct Answer {
    char key;
    bool replaces;
  };
  Load(MessageFile(kManyLines));
  const std::string old = "old\r\n";
  for (const Answer answer : {Answer{'A', false}, Answer{'R', true}}) {
    const Keys save = Keys{Char('W')} + Item(4) + Keys{Char(answer.key), kEnter};
    const std::string whole = (answer.replaces ? "" : old) + ManyBytes(false);
    const auto runInChild = [&](int stopAt) {
      tree_.Write("MYZEK.TXT", old);
      const pid_t child = fork();
      if (child == 0) {
        g_stopAt = stopAt;
        datastore::SetJournalStepHook(&StopAtChosenStep);
        RunKeys(save, 1);
        tree_.Write("steps", std::to_string(g_steps));
        _exit(0);
      }
      int status = 0;
      waitpid(child, &status, 0);
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(runInChild(0), 0) << answer.key;
    ASSERT_EQ(Saved(), whole) << answer.key;
    const int steps = std::stoi(tree_.Read("steps"));
    ASSERT_GT(steps, 3) << answer.key;  // the batch takes more than one write
    int asBefore = 0;
    for (int at = 1; at <= steps; ++at) {
      ASSERT_EQ(runInChild(at), datastore::kJournalStopStatus) << answer.key << " step " << at;
      EXPECT_NE(datastore::RecoverJournal(session_.state.DataDir, std::chrono::milliseconds(0)),
                datastore::Recovery::Stuck)
          << answer.key << " step " << at;
      const std::string saved = Saved();
      if (saved == old)
        ++asBefore;
      else
        EXPECT_EQ(saved, whole) << answer.key << " step " << at;
    }
    EXPECT_GT(asBefore, 0) << answer.key;
  }
}

// A session on a capture file and its index, with the fault handler in the dispatch
// loop as the program has it: the fault's message shows and the program starts again.
class OutputFaultTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    UseFile("$current.txt", MessageFile(kLines));
    (void)viewer::LoadIndex(session_);
    files_ = Snapshot();
  }
  std::vector<std::string> Snapshot() const {
    return {tree_.Read("$current.txt"), Data("$current.rec"), Data("$current.num"),
            Data("$current.mes")};
  }
  // Runs the keys; a fault goes to the handler, whose answer is the test's result.
  viewer::Next RunToFault(const Keys& keys) {
    viewer::Next place = Continue(0, Open(keys));
    console::ClockShow(0);
    watch_.reset();  // a watch ending unhooks the tick handler: before the next one starts
    watch_ = std::make_unique<ScreenWatch>();
    try {
      for (int steps = 0; steps < 100 && place != viewer::Next::End; ++steps)
        place = viewer::Dispatch(session_, place);
    } catch (const dosfs::DosFault& fault) {
      return output::HandleFault(session_, fault);
    }
    ADD_FAILURE() << "no fault reached the handler";
    return viewer::Next::End;
  }
  std::vector<std::string> files_;
  std::unique_ptr<ScreenWatch> watch_;
};

TEST_F(OutputFaultTest, APrinterThatFailsEndsInItsMessageAndARestart) {
  // A spooler that fails, a destination that cannot be opened, a device that fails a
  // write (faults 25, 25 and 57).
  const std::string destinations[] = {"|false", tree_.Host("no such folder/lp"), "/dev/full"};
  for (const std::string& destination : destinations) {
    setenv("ZEK_PRINTER", destination.c_str(), 1);
    EXPECT_EQ(RunToFault(Keys{Char('P')} + Item(4)), viewer::Next::FullRestart) << destination;
    EXPECT_TRUE(watch_->ScreenSaw("MAJOR PROBLEM WITH PRINTER!")) << destination;
    EXPECT_TRUE(watch_->ScreenSaw("RE-STARTING PROGRAM.")) << destination;
    EXPECT_EQ(Snapshot(), files_);
  }
}

// A file size limit partway through a print-out to a file: the file keeps the whole
// messages written before the write that failed, never a message cut short.
TEST_F(OutputFaultTest, APrintToAFileThatFailsKeepsOnlyWholeMessages) {
  UseFile("$current.txt", MessageFile(kManyLines));
  viewer::BuildIndex(session_.state);
  viewer::ReadIndex(session_);
  const std::string whole = ManyBytes(true);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const rlimit limit{whole.size() / 2, old.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const viewer::Next next = RunToFault(Keys{Char('P')} + Item(4));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(next, viewer::Next::FullRestart);
  const std::string printed = Printed();
  ASSERT_FALSE(printed.empty());
  EXPECT_LT(printed.size(), whole.size() / 2);
  EXPECT_EQ(whole.substr(0, printed.size()), printed);
  EXPECT_EQ(printed.back(), '\f');
}

TEST_F(OutputFaultTest, AFullDiskWhileSavingEndsInItsMessageAndARestart) {
  // A file size limit below the save: its write fails as a full disk does.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const rlimit limit{40, old.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const viewer::Next next = RunToFault(Keys{Char('W')} + Item(4));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(next, viewer::Next::FullRestart);
  EXPECT_TRUE(watch_->ScreenSaw("MAJOR PROBLEM WITH DISK DRIVE!"));
  EXPECT_EQ(Snapshot(), files_);
  // The save is one change of the journal: nothing of it stays.
  EXPECT_EQ(Saved(), "");
}

}  // namespace
