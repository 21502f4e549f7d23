// P and W: the four selections to the printer and to MYZEK.TXT as bytes and the states
// they leave, the refusal over MYZEK.TXT, the add-or-replace question, and the faults of
// the printer and of a full disk ending in their messages and a restart.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "output/end/FaultHandler.h"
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
  EXPECT_LE(Saved().size(), 40u);
}

}  // namespace
