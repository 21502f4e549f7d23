// The rollback journal: its records read back whole or not at all, and an operation
// stopped or failed at every one of its file-changing steps leaves, once recovered,
// every file exactly as before or exactly as after, whether its files were declared
// ahead (rightly or not) or recorded as met; the lock, and a rollback that cannot
// complete.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/datastore/FileStamp.h"
#include "common/datastore/Journal.h"
#include "common/datastore/JournalFormat.h"
#include "tests/support/StuckJournal.h"
#include "tests/support/TempTree.h"
#include "tests/support/TreeStates.h"

namespace {

namespace fs = std::filesystem;
using datastore::Journal;
using datastore::JournalChange;
using datastore::JournalFault;
using datastore::JournalIntent;
using datastore::JournalKeep;
using datastore::JournalRecord;
using datastore::Recovery;

constexpr std::chrono::milliseconds kNoWait{0};

TEST(JournalFormat, EveryCutKeepsExactlyTheWholeRecordsBeforeIt) {
  const std::vector<JournalRecord> records = {
      {JournalKeep::Length, "/x/$current.txt", 1234, 315532860, 0, "", ""},
      {JournalKeep::Content, "/x/zekdat/$current.mes", 5, -2, 999999999, "", " 41 \r\n"},
      {JournalKeep::Absent, "/x/zekdat/ORIGINAL.ZEK", 0, 0, 0, "", ""},
      {JournalKeep::Parked, "/x/zekdat/$current.rec", 9, 7, 3, "/x/zekdat/.zekjrnl.1.3", ""},
  };
  std::string bytes(datastore::kJournalUnderWay);
  std::vector<std::size_t> ends;
  for (const JournalRecord& record : records) {
    bytes += datastore::EncodeJournalRecord(record);
    ends.push_back(bytes.size());
  }
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    const auto decoded = datastore::DecodeJournal(std::string_view(bytes).substr(0, cut));
    if (cut < datastore::kJournalUnderWay.size()) {
      EXPECT_FALSE(decoded.has_value()) << cut;
      continue;
    }
    ASSERT_TRUE(decoded.has_value()) << cut;
    EXPECT_FALSE(decoded->complete);
    const auto whole =
        static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), cut) - ends.begin());
    EXPECT_EQ(decoded->records, std::vector(records.begin(), records.begin() + whole)) << cut;
  }
  // A changed byte in the second record's content ends the reading before it.
  std::string damaged = bytes;
  damaged[ends[1] - 3] ^= 1;
  EXPECT_EQ(datastore::DecodeJournal(damaged)->records,
            std::vector(records.begin(), records.begin() + 1));
  std::string done = bytes;
  done.replace(0, datastore::kJournalComplete.size(), datastore::kJournalComplete);
  EXPECT_TRUE(datastore::DecodeJournal(done)->complete);
}

using zek_test::BytesOnly;
using FileStates = zek_test::TreeState;

// What an operation tells the journal before its first change.
struct Declaration {
  const char* name;
  std::vector<JournalIntent> intents;
};
const Declaration kDeclarations[] = {
    {"nothing declared", {}},
    // OLD.IDX is appended to, then removed: only its content covers both.
    {"every change covered by the declaration",
     {{"C:\\A.TXT", JournalChange::Append},
      {"C:\\zekdat\\COUNT.MES", JournalChange::Rewrite},
      {"C:\\zekdat\\GONE.REC", JournalChange::Remove},
      {"C:\\zekdat\\NEW.NUM", JournalChange::Append},
      {"C:\\zekdat\\OLD.IDX", JournalChange::Rewrite},
      {"C:\\zekdat\\STAMPS.ZEK", JournalChange::Append},
      {"C:\\COUNT.BAK", JournalChange::Rewrite}}},
    // Each first change needs more than declared, or other: the journal must record
    // it when it comes. OLD.IDX is appended to before it is removed, so setting it
    // aside where the declaration said would keep the appended bytes.
    {"declared otherwise than done",
     {{"C:\\A.TXT", JournalChange::Remove},
      {"C:\\zekdat\\COUNT.MES", JournalChange::Append},
      {"C:\\zekdat\\GONE.REC", JournalChange::Append},
      {"C:\\zekdat\\OLD.IDX", JournalChange::Remove},
      {"C:\\zekdat\\STAMPS.ZEK", JournalChange::Remove}}},
};

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dosfs::ConfigureDrives("C=" + tree_.Host());
    tree_.Write("A.TXT", "first message\r\n");
    tree_.Write("zekdat/COUNT.MES", " 1 \r\n");
    tree_.Write("zekdat/GONE.REC", " 1 \r\n 17 \r\n");
    tree_.Write("zekdat/STAMPS.ZEK", "03-04-199305:06:08");
    tree_.Write("zekdat/OLD.IDX", "kept\r\n");
    fs::last_write_time(tree_.Root() / "A.TXT",
                        fs::file_time_type::clock::now() - std::chrono::hours(50));
    before_ = States();
  }
  void TearDown() override { datastore::SetJournalStepHook(nullptr); }

  // Every kind of change, a removed file made again among them, and one appended to
  // before it is removed.
  static void ChangeFiles(Journal& journal, const Declaration& declaration) {
    journal.Declare(declaration.intents);
    journal.Append("C:\\A.TXT", "second message\r\n");
    journal.Rewrite("C:\\zekdat\\COUNT.MES", " 2 \r\n");
    journal.Remove("C:\\zekdat\\GONE.REC");
    journal.Append("C:\\zekdat\\NEW.NUM", " 7 \r\n");
    journal.AppendLine("C:\\zekdat\\STAMPS.ZEK", "01-01-198001:01:00");
    journal.SetTime("C:\\A.TXT", datastore::kCaptureTime);
    journal.Rewrite("C:\\zekdat\\GONE.REC", " 1 \r\n");
    journal.Copy("C:\\zekdat\\COUNT.MES", "C:\\COUNT.BAK");
    journal.Append("C:\\zekdat\\OLD.IDX", "more\r\n");
    journal.Remove("C:\\zekdat\\OLD.IDX");
  }
  static void Change(Journal& journal, const Declaration& declaration) {
    ChangeFiles(journal, declaration);
    journal.Commit();
  }
  static FileStates AfterBytes() {
    return {{"A.TXT", {"first message\r\nsecond message\r\n", {}}},
            {"COUNT.BAK", {" 2 \r\n", {}}},
            {"zekdat/COUNT.MES", {" 2 \r\n", {}}},
            {"zekdat/GONE.REC", {" 1 \r\n", {}}},
            {"zekdat/NEW.NUM", {" 7 \r\n", {}}},
            {"zekdat/STAMPS.ZEK", {"03-04-199305:06:08\r\n01-01-198001:01:00\r\n", {}}}};
  }

  FileStates States() const { return zek_test::ReadTreeState(tree_.Root()); }
  FileStates Bytes() const { return BytesOnly(States()); }
  void PutBack(const FileStates& states) const { zek_test::WriteTreeState(tree_.Root(), states); }
  void StopAtEveryStep(const Declaration& declaration);
  void FailAtEveryStep(const Declaration& declaration);

  // On a memory file system where there is one: every step flushes to the disk.
  zek_test::TempTree tree_{fs::is_directory("/dev/shm") ? "/dev/shm/zekjr." : "zekjr."};
  const std::string dataDir_ = "C:\\zekdat\\";
  FileStates before_;
};

TEST_F(JournalTest, CommitLeavesTheChangesAndNoTrace) {
  for (const Declaration& declaration : kDeclarations) {
    SCOPED_TRACE(declaration.name);
    PutBack(before_);
    Journal journal(dataDir_, kNoWait);
    ASSERT_EQ(journal.Started(), datastore::JournalStart::Ready);
    Change(journal, declaration);
    EXPECT_EQ(Bytes(), AfterBytes());
    EXPECT_EQ(dosfs::GetFileTime("C:\\A.TXT"), datastore::kCaptureTime);
    EXPECT_EQ(States().at("COUNT.BAK").time, States().at("zekdat/COUNT.MES").time);
  }
}

TEST_F(JournalTest, ChangesTheDeclarationCoversAddNothingToTheJournal) {
  const Declaration& declaration = kDeclarations[1];
  Journal journal(dataDir_, kNoWait);
  journal.Declare(declaration.intents);
  const std::string declared = tree_.Read("zekdat/zekjrnl.dat");
  EXPECT_EQ(datastore::DecodeJournal(declared)->records.size(), declaration.intents.size());
  ChangeFiles(journal, declaration);
  EXPECT_EQ(tree_.Read("zekdat/zekjrnl.dat"), declared);
  journal.Commit();
  EXPECT_EQ(Bytes(), AfterBytes());
}

int g_faultAt = 0;
int g_lastStep = 0;  // the steps the last run had; a fault past them is never met
JournalFault g_fault = JournalFault::None;
JournalFault FaultAtChosenStep(int step) {
  g_lastStep = step;
  return step == g_faultAt ? g_fault : JournalFault::None;
}

TEST_F(JournalTest, StoppedAtAnyStepIsRecoveredToBeforeOrAfter) {
  for (const Declaration& declaration : kDeclarations) {
    SCOPED_TRACE(declaration.name);
    StopAtEveryStep(declaration);
  }
}

void JournalTest::StopAtEveryStep(const Declaration& declaration) {
  bool sawBefore = false;
  for (g_faultAt = 1;; ++g_faultAt) {
    PutBack(before_);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      g_fault = JournalFault::Stop;
      datastore::SetJournalStepHook(FaultAtChosenStep);
      Journal journal(dataDir_, kNoWait);
      Change(journal, declaration);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const bool stopped = WEXITSTATUS(status) == datastore::kJournalStopStatus;
    ASSERT_TRUE(stopped || WEXITSTATUS(status) == 0) << WEXITSTATUS(status);

    const Recovery recovery = datastore::RecoverJournal(dataDir_, kNoWait);
    EXPECT_NE(recovery, Recovery::Stuck) << "step " << g_faultAt;
    const FileStates now = States();
    if (now == before_) {
      sawBefore = true;
    } else {
      EXPECT_EQ(Bytes(), AfterBytes()) << "step " << g_faultAt;
    }
    if (!stopped) break;
  }
  EXPECT_TRUE(sawBefore);
  EXPECT_GT(g_faultAt, 20);
}

TEST_F(JournalTest, FailureAtAnyStepIsRolledBackExactly) {
  g_fault = JournalFault::Fail;
  datastore::SetJournalStepHook(FaultAtChosenStep);
  for (const Declaration& declaration : kDeclarations) {
    SCOPED_TRACE(declaration.name);
    FailAtEveryStep(declaration);
  }
}

void JournalTest::FailAtEveryStep(const Declaration& declaration) {
  for (g_faultAt = 1;; ++g_faultAt) {
    PutBack(before_);
    g_lastStep = 0;
    bool failed = false;
    {
      Journal journal(dataDir_, kNoWait);
      try {
        Change(journal, declaration);
      } catch (const dosfs::DosFault& fault) {
        failed = true;
        EXPECT_EQ(fault.code(), dosfs::kDiskFull);
        EXPECT_TRUE(journal.Rollback()) << "step " << g_faultAt;
      }
    }
    if (failed) {
      EXPECT_EQ(States(), before_) << "step " << g_faultAt;
      continue;
    }
    const bool reached = g_lastStep >= g_faultAt;
    // A failure once the journal says done leaves only its tidying to the next start.
    EXPECT_NE(datastore::RecoverJournal(dataDir_, kNoWait), Recovery::Stuck) << g_faultAt;
    EXPECT_EQ(Bytes(), AfterBytes()) << "step " << g_faultAt;
    if (!reached) break;
  }
  EXPECT_GT(g_faultAt, 20);
}

TEST_F(JournalTest, AnotherHolderOfTheLockMakesItBusy) {
  {
    const dosfs::HostDirLock held =
        dosfs::HostDirLock::Take((tree_.Root() / "zekdat").string(), kNoWait);
    ASSERT_TRUE(held.Held());
    EXPECT_EQ(Journal(dataDir_, std::chrono::milliseconds(60)).Started(),
              datastore::JournalStart::Busy);
    EXPECT_EQ(datastore::RecoverJournal(dataDir_, kNoWait), Recovery::Busy);
  }
  EXPECT_EQ(Journal(dataDir_, kNoWait).Started(), datastore::JournalStart::Ready);
  EXPECT_EQ(datastore::RecoverJournal("C:\\nowhere\\", kNoWait), Recovery::Clean);
}

TEST_F(JournalTest, RollbackThatCannotCompleteStaysForTheNextStart) {
  const fs::path blocked = zek_test::WriteStuckJournal(tree_.Root() / "zekdat");

  EXPECT_EQ(datastore::RecoverJournal(dataDir_, kNoWait), Recovery::Stuck);
  EXPECT_EQ(Journal(dataDir_, kNoWait).Started(), datastore::JournalStart::Stuck);
  EXPECT_TRUE(tree_.Has("zekdat/zekjrnl.dat"));

  fs::remove(blocked);
  EXPECT_EQ(datastore::RecoverJournal(dataDir_, kNoWait), Recovery::RolledBack);
  EXPECT_EQ(tree_.Read("zekdat/BLOCKED"), "kept");
  EXPECT_FALSE(tree_.Has("zekdat/zekjrnl.dat"));
  EXPECT_EQ(datastore::RecoverJournal(dataDir_, kNoWait), Recovery::Clean);
}

}  // namespace

// On a full disk a restore can need the space that one later in the rollback's order
// gives back. Here the first restore run needs the folder that the second puts back.
TEST_F(JournalTest, RestoreMadePossibleByALaterOneStillCompletes) {
  const fs::path data = tree_.Root() / "zekdat";
  const fs::path parked = data / ".parked";
  fs::create_directories(parked);
  const datastore::JournalRecord folder{
      datastore::JournalKeep::Parked, (data / "SUB").string(), 0, 1000, 0, parked.string(), ""};
  const datastore::JournalRecord inside{
      datastore::JournalKeep::Content, (data / "SUB" / "FILE").string(), 4, 1000, 0, "", "kept"};
  zek_test::WriteHostFile(data / std::string(datastore::kJournalFile),
                          std::string(datastore::kJournalUnderWay) +
                              datastore::EncodeJournalRecord(folder) +
                              datastore::EncodeJournalRecord(inside));

  EXPECT_EQ(datastore::RecoverJournal(dataDir_, kNoWait), Recovery::RolledBack);
  EXPECT_EQ(tree_.Read("zekdat/SUB/FILE"), "kept");
  EXPECT_FALSE(tree_.Has("zekdat/.parked"));
  EXPECT_FALSE(tree_.Has("zekdat/zekjrnl.dat"));
}
