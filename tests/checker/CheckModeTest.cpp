// zekcheck's check mode driven headless: the registry grows by the new BBS lines
// of a message file in order of first appearance and is backed up; every failure
// ends in the nothing-to-see stop with the registry as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "checker/CheckMode.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/Journal.h"
#include "tests/checker/CheckerInstall.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/TreeStates.h"

namespace {

using checker_test::CheckerInstall;
using checker_test::Registry;
using checker_test::RunChecker;
using zek_test::GraphicsRow;
using zek_test::Padded;

// A test fills a throw-away CheckerInstall, runs the checker over it headless and compares the
// files and screen rows left behind. RunChecker leaves the console started so that those rows can
// still be read, and TearDown ends it, also when a failed ASSERT cuts a test short.
class CheckModeTest : public ::testing::Test {
 protected:
  void TearDown() override { checker_test::EndRun(); }
};

TEST_F(CheckModeTest, RegistersNewBbsLinesInOrderOfFirstAppearance) {
  struct Case {
    const char* name;
    // An empty optional leaves the registry file absent, while an empty vector writes one that
    // holds just the warning line.
    std::optional<std::vector<std::string>> registry;  // empty: no "zekbbs.dat" yet
    std::vector<std::string> messages;                 // the BBS line of each message
    std::vector<std::string> registered;               // the registry's BBS lines after
  } cases[] = {
      {"first run ever", std::nullopt, {" BBS: X", " BBS: Y", " BBS: X"}, {" BBS: X", " BBS: Y"}},
      {"all already known",
       std::vector<std::string>{" BBS: X", " BBS: Y"},
       {" BBS: Y", " BBS: X", " BBS: Y"},
       {" BBS: X", " BBS: Y"}},
      {"X, Y, X with Y known",
       std::vector<std::string>{" BBS: Y"},
       {" BBS: X", " BBS: Y", " BBS: X"},
       {" BBS: Y", " BBS: X"}},
      {"case and trailing blanks make other BBSes",
       std::vector<std::string>{},
       {" BBS: Harbour", " bbs: harbour", " BBS: Harbour  ", " BBS: Harbour"},
       {" BBS: Harbour", " bbs: harbour", " BBS: Harbour  "}},
      {"a BBS named nope is registered",
       std::nullopt,
       {"nope", " BBS: X", "nope"},
       {"nope", " BBS: X"}},
      {"zero messages", std::vector<std::string>{" BBS: X"}, {}, {" BBS: X"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckerInstall install;
    if (c.registry) install.Write("zekbbs.dat", Registry(*c.registry));
    // Stale on purpose: the backup must equal the registry even after a run that found nothing to
    // add, as in "all already known" and "zero messages".
    install.Write("zekbbs.bak", "an old backup\r\n");
    install.WriteMessageFile("$current.txt", c.messages);

    const checker_test::RunOutcome run = RunChecker(install, "");

    // The warning line is part of the expected bytes, so the first run must create the registry
    // with it.
    const std::string expected = Registry(c.registered);
    EXPECT_EQ(install.Read("zekbbs.dat"), expected);
    EXPECT_EQ(install.Read("zekbbs.bak"), expected);
    EXPECT_EQ(run.bells, 0);
    EXPECT_EQ(GraphicsRow(console::Screen(), 24), Padded(" Checking for New BBS'", 40));
    // Row 22 is where a failed run shows its stop message; blank means that the run did not take
    // that way out.
    EXPECT_EQ(GraphicsRow(console::Screen(), 22), Padded("", 40));
  }
}

// Line 2 of a message is its BBS line only below a SeparatorLine: the file is indexed
// with message 1 at offset 1 and every later message at a separator, so a preamble
// before the first header and a message of one line put other lines there.
TEST_F(CheckModeTest, OnlyLineTwoBelowASeparatorIsABbsLine) {
  const std::string separator(75, '=');
  struct Case {
    const char* name;
    std::vector<std::string> messages;  // the text of each message, in file order
    std::vector<std::string> registered;
  } cases[] = {
      {"one-line preamble",
       {checker_test::Lines({"Saved by the mail reader"}), checker_test::Message(" BBS: X"),
        checker_test::Message(" BBS: Y")},
       {" BBS: X", " BBS: Y"}},
      {"preamble of two lines",
       {checker_test::Lines({"Saved by the mail reader", "on a Tuesday"}),
        checker_test::Message(" BBS: X")},
       {" BBS: X"}},
      {"one-line message between two",
       {checker_test::Message(" BBS: X"), checker_test::Lines({separator}),
        checker_test::Message(" BBS: Y")},
       {" BBS: X", " BBS: Y"}},
      {"one-line message first",
       {checker_test::Lines({separator}), checker_test::Message(" BBS: X")},
       {" BBS: X"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckerInstall install;
    std::string text;
    std::string rec;
    for (const std::string& message : c.messages) {
      // Offsets count from 1. After the one-line preamble, 24 characters and a line end make 26
      // bytes, so message 2 starts at 27. A message that is a separator alone takes 77 bytes,
      // which puts the next one at 78.
      rec += " " + std::to_string(text.size() + 1) + " \r\n";
      text += message;
    }
    install.Write("MAIL.TXT", text);
    install.WriteData("MAIL.rec", rec);
    install.WriteData("MAIL.mes", " " + std::to_string(c.messages.size()) + " \r\n");
    install.Write("zekpbbs.dat", checker_test::Lines({install.ProgramDir(), "MAIL.TXT"}));

    const checker_test::RunOutcome run = RunChecker(install, "");

    EXPECT_EQ(install.Read("zekbbs.dat"), Registry(c.registered));
    EXPECT_EQ(run.bells, 0);
  }
}

TEST_F(CheckModeTest, FailuresStopWithNothingToSeeAndKeepTheRegistry) {
  const std::string registry = Registry({" BBS: Known"});
  struct Case {
    const char* name;
    // Runs after a complete, valid set of files has been written, so what it removes or overwrites
    // is the one thing wrong in its case.
    void (*spoil)(const CheckerInstall&);
  } cases[] = {
      {"no parse request",
       [](const CheckerInstall& i) { std::filesystem::remove(i.Host() / "zekpbbs.dat"); }},
      {"parse request of one line",
       [](const CheckerInstall& i) { i.Write("zekpbbs.dat", i.ProgramDir() + "\r\n"); }},
      {"no message count",
       [](const CheckerInstall& i) { std::filesystem::remove(i.DataHost() / "$current.mes"); }},
      {"message count without a number",
       [](const CheckerInstall& i) { i.WriteData("$current.mes", "Begin\r\n"); }},
      {"message count beyond 16 bits",
       [](const CheckerInstall& i) { i.WriteData("$current.mes", " 40000 \r\n"); }},
      {"no start offsets",
       [](const CheckerInstall& i) { std::filesystem::remove(i.DataHost() / "$current.rec"); }},
      {"fewer start offsets than messages",
       [](const CheckerInstall& i) { i.WriteData("$current.rec", " 1 \r\n"); }},
      {"no message file",
       [](const CheckerInstall& i) { std::filesystem::remove(i.Host() / "$current.txt"); }},
      {"an offset past the end of the message file",
       [](const CheckerInstall& i) { i.WriteData("$current.rec", " 1 \r\n 99999 \r\n"); }},
      {"an offset on the file's last line",
       [](const CheckerInstall& i) {
         const std::string text = *i.Read("$current.txt");
         i.WriteData("$current.rec", " 1 \r\n " + std::to_string(text.size() - 12 + 1) + " \r\n");
       }},
      {"index files in another directory than the request names",
       [](const CheckerInstall& i) {
         // The index files stay intact in the real data directory; just the directory named by the
         // request is wrong.
         i.Write("zekpbbs.dat", "C:\\NOSUCHDR\\\r\n$current.txt\r\n");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckerInstall install;
    install.Write("zekbbs.dat", registry);
    install.WriteMessageFile("$current.txt", {" BBS: New one", " BBS: Another"});
    c.spoil(install);

    const checker_test::RunOutcome run = RunChecker(install, "");

    EXPECT_EQ(install.Read("zekbbs.dat"), registry);
    // No backup existed before the run, so a failed run must not create one either.
    EXPECT_FALSE(install.Read("zekbbs.bak").has_value());
    EXPECT_EQ(run.bells, 1);
    EXPECT_GE(run.ticks, 36u);
    EXPECT_EQ(GraphicsRow(console::Screen(), 22),
              Padded(" Nothing to see.......................", 40));
  }
}

TEST_F(CheckModeTest, BackupFailureTakesBackTheLinesAppended) {
  CheckerInstall install;
  install.Write("zekbbs.dat", Registry({}));
  // A backup name that is a directory copies into it; a directory in its place there fails.
  std::filesystem::create_directories(install.Host() / "zekbbs.bak" / "zekbbs.dat");
  install.WriteMessageFile("$current.txt", {" BBS: X"});

  const checker_test::RunOutcome run = RunChecker(install, "");

  // Registry({}) is the warning line alone: the new BBS line may not stay in the registry when its
  // backup could not be made.
  EXPECT_EQ(install.Read("zekbbs.dat"), Registry({}));
  EXPECT_EQ(run.bells, 1);
  EXPECT_EQ(GraphicsRow(console::Screen(), 22),
            Padded(" Nothing to see.......................", 40));
}

int g_faultAt = 0;
datastore::JournalFault g_fault = datastore::JournalFault::None;
// Faults the one chosen step and lets the others go on. The choice sits in globals because the
// hook is a plain function that receives just the step number.
datastore::JournalFault FaultAtChosenStep(int step) {
  return step == g_faultAt ? g_fault : datastore::JournalFault::None;
}

TEST_F(CheckModeTest, StoppedOrFailedAtAnyStepLeavesTheRegistryAsBeforeOrAfter) {
  CheckerInstall install;
  install.Write("zekbbs.dat", Registry({" BBS: Known"}));
  install.Write("zekbbs.bak", "an old backup\r\n");
  install.WriteMessageFile("$current.txt", {" BBS: X", " BBS: Known", " BBS: Y"});
  const zek_test::TreeState before = zek_test::ReadTreeState(install.Host());
  const std::string after = Registry({" BBS: Known", " BBS: X", " BBS: Y"});
  datastore::SetJournalStepHook(FaultAtChosenStep);
  for (const datastore::JournalFault fault :
       {datastore::JournalFault::Stop, datastore::JournalFault::Fail}) {
    int asBefore = 0;
    int asAfter = 0;
    // The number of steps is not known beforehand, so the loop goes on until two tries end in the
    // new state. It does end: once g_faultAt is past the last step, no fault is met and the run
    // completes.
    for (g_faultAt = 1; asAfter < 2; ++g_faultAt) {
      zek_test::WriteTreeState(install.Host(), before);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // Set in the child alone. In the parent g_fault stays None, so the hook, which is
        // installed there too, cannot disturb the recovery below.
        g_fault = fault;
        RunChecker(install, "");
        checker_test::EndRun();
        // Skips destructors and exit handlers, so the child does not tear down the install and
        // test state it shares with the parent. TearDown is skipped as well, hence the EndRun()
        // before it.
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      // Plays the part of the next start. The child has already been waited for, so no writer is
      // left and a zero wait is enough.
      EXPECT_NE(datastore::RecoverJournal(datastore::DataDir(install.ProgramDir()),
                                          std::chrono::milliseconds(0)),
                datastore::Recovery::Stuck);
      if (zek_test::ReadTreeState(install.Host()) == before) {
        ++asBefore;
      } else {
        // Registry and backup must both be new: one updated without the other counts as neither
        // before nor after.
        EXPECT_EQ(install.Read("zekbbs.dat"), after) << "step " << g_faultAt;
        EXPECT_EQ(install.Read("zekbbs.bak"), after) << "step " << g_faultAt;
        ++asAfter;
      }
    }
    // Guards against a hook that is never called: the first two tries would then both end in the
    // new state and the loop would stop with asBefore at 0.
    EXPECT_GT(asBefore, 5);
  }
  // The hook outlives this test's locals and would still be called in later tests of the same
  // process.
  datastore::SetJournalStepHook(nullptr);
}

TEST_F(CheckModeTest, RegistryLastLineWithoutLineEndStaysItsOwnLine) {
  CheckerInstall install;
  // The last line has no line end. A bare append would give " BBS: Old BBS: New" on one line, and
  // the old BBS must still be recognised as known.
  install.Write("zekbbs.dat", checker_test::kWarningLine + "\r\n BBS: Old");
  install.WriteMessageFile("$current.txt", {" BBS: Old", " BBS: New"});

  RunChecker(install, "");

  EXPECT_EQ(install.Read("zekbbs.dat"), Registry({" BBS: Old", " BBS: New"}));
}

// A capture that died after zekcheck's start-up looked (its writer still held the lock
// then) leaves its message and journal; the check must roll it back before reading.
TEST_F(CheckModeTest, CaptureLeftByAWriterThatDiedLendsNoBoard) {
  CheckerInstall install;
  install.Write("zekbbs.dat", Registry({}));
  install.WriteMessageFile("$current.txt", {" BBS: First"});
  const std::string saved = *install.Read("$current.txt");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    datastore::Journal journal(datastore::DataDir(install.ProgramDir()), datastore::kLockWait);
    const std::string data = datastore::DataDir(install.ProgramDir());
    journal.Append(install.ProgramDir() + "$current.txt", checker_test::Message(" BBS: Unsaved"));
    // Index entries that match the appended message: it starts one past the saved bytes, and the
    // count goes from 1 to 2. Without a rollback the checker would find a well-formed second
    // message and register " BBS: Unsaved".
    journal.Append(data + "$current.rec", " " + std::to_string(saved.size() + 1) + " \r\n");
    journal.Rewrite(data + "$current.mes", " 2 \r\n");
    _exit(0);  // killed before its commit
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The precondition of the test: with no journal left behind there would be nothing to roll back.
  ASSERT_TRUE(std::filesystem::exists(install.DataHost() / "zekjrnl.dat"));

  console::StartHeadless({}, nullptr);
  // Calls CheckMode directly instead of going through RunChecker, so the rollback has to come from
  // the check itself and not from zekcheck's start-up.
  EXPECT_EQ(checker::CheckMode(install.ProgramDir()), checker::ModeEnd::Done);

  EXPECT_EQ(install.Read("zekbbs.dat"), Registry({" BBS: First"}));
  EXPECT_EQ(install.Read("$current.txt"), saved);
}

}  // namespace
