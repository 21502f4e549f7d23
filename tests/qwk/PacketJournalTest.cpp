// A packet's capture as one journaled operation, in a child process on a headless
// screen: stopped (as by a kill) or failed (as by a full disk) at every one of its
// file-changing steps, on a capture file that holds messages and on one the viewer
// has filed, it leaves every file, after the next start, exactly as before or exactly
// as after the whole packet.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/console/console.h"
#include "common/datastore/FileStamp.h"
#include "common/datastore/Journal.h"
#include "platform/dosfs/dosfs.h"
#include "qwk/PacketRun.h"
#include "tests/qwk/Packets.h"
#include "tests/support/HostFiles.h"
#include "tests/support/TempTree.h"
#include "tests/support/TreeStates.h"

namespace {

namespace fs = std::filesystem;
using datastore::JournalFault;
using qwk_test::MessageBlocks;
using zek_test::TreeState;

JournalFault g_fault = JournalFault::None;
int g_faultAt = 0;
int g_steps = 0;
JournalFault FaultAtChosenStep(int step) {
  g_steps = step;
  return step == g_faultAt ? g_fault : JournalFault::None;
}

// The program's delivered path, C:\ZEK\, as the install.
class PacketJournal : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(install_ / "zekdat");
    zek_test::WriteHostFile(install_ / "zekdat" / "CONFDATE.DAT", "");
    dosfs::ConfigureDrives("C=" + root_.string());  // for the recovery after each run
    qwk_test::WriteZip(packet_, {{"CONTROL.DAT", qwk_test::ControlDat("Beta BBS", {{"5", "C"}})},
                                 {"MESSAGES.DAT",
                                  qwk_test::MessagesDat({MessageBlocks({.conference = 5}, "one"),
                                                         MessageBlocks({.number = "2"}, "two")})}});
  }

  // One run in a child, the fault met at step `at`; a run that ends by itself leaves
  // the number of its steps in steps_.
  int RunInChild(JournalFault fault = JournalFault::None, int at = 0) {
    const fs::path stepsFile = root_ / "steps";
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
      dosfs::ConfigureDrives("C=" + root_.string());
      g_fault = fault;
      g_faultAt = at;
      datastore::SetJournalStepHook(FaultAtChosenStep);
      console::StartHeadless({});
      const bool captured = qwk::RunPacket(packet_.string(), {}).captured;
      console::End();
      zek_test::WriteHostFile(stepsFile, std::to_string(g_steps));
      _exit(captured ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) throw std::runtime_error("waitpid failed");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
      steps_ = std::stoi(zek_test::ReadHostFile(stepsFile));
    return status;
  }
  TreeState State() const { return zek_test::ReadTreeState(install_); }

  zek_test::TempTree tree_{fs::is_directory("/dev/shm") ? "/dev/shm/zekqj." : "zekqj."};
  const fs::path root_ = tree_.Root();
  const fs::path install_ = root_ / "zek";
  const fs::path packet_ = root_ / "beta.qwk";
  int steps_ = 0;
};

TEST_F(PacketJournal, StoppedOrFailedAtAnyStepIsFoundAsBeforeOrAfter) {
  ASSERT_EQ(RunInChild(), 0);
  const TreeState first = State();
  const std::string filed =
      "03-04-199305:06:08\r\n" + std::string(datastore::kCaptureStamp) + "\r\n";
  for (const bool reset : {false, true}) {
    for (const JournalFault fault : {JournalFault::Stop, JournalFault::Fail}) {
      const std::string scenario = std::string(fault == JournalFault::Stop ? "stopped" : "failed") +
                                   (reset ? " in the reset" : " in a second packet");
      zek_test::WriteTreeState(install_, first);
      if (reset) zek_test::WriteHostFile(install_ / "zekdat" / "CONFDATE.DAT", filed);
      const TreeState before = State();
      ASSERT_EQ(RunInChild(), 0) << scenario;
      const int steps = steps_;
      const TreeState after = zek_test::BytesOnly(State());
      ASSERT_NE(after, zek_test::BytesOnly(before)) << scenario;
      int asBefore = 0;
      for (int at = 1; at <= steps; ++at) {
        zek_test::WriteTreeState(install_, before);
        const int status = RunInChild(fault, at);
        ASSERT_TRUE(WIFEXITED(status)) << scenario << " step " << at;
        EXPECT_NE(datastore::RecoverJournal("C:\\ZEK\\zekdat\\", std::chrono::milliseconds{0}),
                  datastore::Recovery::Stuck)
            << scenario << " step " << at;
        const TreeState now = State();
        if (now == before)
          ++asBefore;
        else
          EXPECT_EQ(zek_test::BytesOnly(now), after) << scenario << " step " << at;
      }
      // Most steps come before the commit; only the tidying after it keeps the packet.
      EXPECT_GT(asBefore, steps / 2) << scenario;
      EXPECT_LT(asBefore, steps) << scenario;
    }
  }
}

}  // namespace
