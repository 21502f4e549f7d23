// The built zekrep where the old one lost captures: two runs at the same moment,
// a file-size limit with SIGXFSZ left at its default action, and the restart of a
// lost capture file on a disk that takes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>

#include "tests/capture/CaptureInstall.h"
#include "tests/support/HostFiles.h"

namespace {

namespace fs = std::filesystem;

// Start returns while its child is still running, so a test can have two captures under way in one
// install; Wait then collects each of them.
class CaptureTogether : public CaptureInstall {
 protected:
  CaptureTogether()
      : CaptureInstall(fs::is_directory("/dev/shm") ? "/dev/shm/zekcap." : "zekcap.") {}

  // Starts the installed zekrep in a folder of its own holding message, its output
  // into out; SIGXFSZ keeps the action the test has (the default).
  pid_t Start(const fs::path& folder, const std::string& message,
              std::optional<rlim_t> fileSizeLimit = std::nullopt) const {
    fs::create_directories(folder);
    zek_test::WriteHostFile(folder / "CURRENT.MSG", message);
    // This and drives are made before the fork, and the child hands their characters to execl and
    // setenv.
    const std::string program = (install_ / "zekrep").string();
    const std::string drives = "C=" + root_.string();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    // The child leaves this block only through execl or _exit. A return would carry on with the
    // test in a second process, and its clean-up could remove the tree the parent still uses.
    // Status 125 means the preparation failed, 127 that the program could not be started.
    if (child == 0) {
      const int in = open("/dev/null", O_RDONLY);
      // Emptied at each start, since the pairs reuse their folders and a text from an earlier run
      // would satisfy the search for "You have saved".
      const int out = open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 ||
          chdir(folder.c_str()) != 0 || setenv("ZEK_DRIVES", drives.c_str(), 1) != 0 ||
          setenv("ZEK_TICK_RATE", "100000", 1) != 0)
        _exit(125);
      if (fileSizeLimit) {
        // The limit survives execl and applies to any regular file the program writes, out
        // included.
        const rlimit limit{*fileSizeLimit, *fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
      }
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return child;
  }
  // Gives the raw wait status: 0 means the child exited by itself with code 0, and anything else
  // has to be taken apart with WIFEXITED and the like.
  static int Wait(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) throw std::runtime_error("waitpid failed");
    return status;
  }
};

// The two runs of a pair have their own working folders and share only the install. Both are
// waited for before the next pair starts, so no more than two run at once.
TEST_F(CaptureTogether, TwoRunsAtOnceBothSaveAndBothAreCounted) {
  constexpr int kPairs = 10;
  std::set<std::string> messages;
  for (int pair = 0; pair < kPairs; ++pair) {
    const std::string a = MakeMessage(8, "A" + std::to_string(pair));
    const std::string b = MakeMessage(9, "B" + std::to_string(pair));
    messages.insert({a, b});
    const pid_t first = Start(root_ / "a", a);
    const pid_t second = Start(root_ / "b", b);
    for (const pid_t child : {first, second}) EXPECT_EQ(Wait(child), 0);
    for (const char* folder : {"a", "b"}) {
      const std::string out = zek_test::ReadHostFile(root_ / folder / "out");
      EXPECT_NE(out.find("You have saved"), std::string::npos) << out;
    }
  }
  // For 10 pairs this is " 20 \r\n".
  const std::string total = " " + std::to_string(2 * kPairs) + " \r\n";
  EXPECT_EQ(Read("zekdat/$zeksave.con"), total);
  EXPECT_EQ(Read("zekdat/$current.mes"), total);
  // 20 * 8 = 160 lines: the 9-line messages add as many here as the 8-line ones.
  EXPECT_EQ(CountLines(Read("zekdat/$zeksave.$$$")), 2 * kPairs * 8);
  // Each message once, where its index entry says it begins.
  const std::string capture = Read("$current.txt");
  // Walks the capture file from message to message, with nothing allowed between them, and builds
  // the index it should have. Entries count bytes from 1: the first is " 1 \r\n", and the second
  // is the first message's size plus 1.
  std::size_t at = 0;
  std::string rec;
  std::set<std::string> found;
  while (at < capture.size()) {
    const std::string& message = *std::find_if(messages.begin(), messages.end(), [&](auto& m) {
      return capture.compare(at, m.size(), m) == 0;
    });
    rec += " " + std::to_string(at + 1) + " \r\n";
    found.insert(message);
    at += message.size();
  }
  EXPECT_EQ(found, messages);
  EXPECT_EQ(Read("zekdat/$current.rec"), rec);
}

TEST_F(CaptureTogether, FileSizeLimitIsAWriteErrorAndChangesNothing) {
  WriteCurrentMsg(MakeMessage(9, "Kept"));
  ASSERT_EQ(RunZekrep().status, 0);
  const auto before = Files();
  const int status = Wait(Start(root_ / "limited", MakeMessage(40, "Long"), 600));
  // The default action of SIGXFSZ would end the process, so an ordinary exit shows that the limit
  // reached zekrep as a failed write.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  // A refused capture also exits with 0, so only the text in out tells it from a saved one.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string out = zek_test::ReadHostFile(root_ / "limited" / "out");
  EXPECT_NE(out.find("Your message was NOT saved!"), std::string::npos) << out;
  EXPECT_NE(out.find("as they were before"), std::string::npos) << out;
  // FileState includes the modification time, so rewriting a file with the same bytes would count
  // as a change too. The folder "limited" lies outside the install and is not listed.
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
}

TEST_F(CaptureTogether, LostCaptureFileOnAFullDiskIsRestartedByTheNextRun) {
  WriteCurrentMsg(MakeMessage(9, "Lost"));
  ASSERT_EQ(RunZekrep().status, 0);
  fs::remove(install_ / "$current.txt");
  const std::string message = MakeMessage(10, "Found");
  WriteCurrentMsg(message);
  // Taken after the capture file was removed, so a failed restart must leave it missing and the
  // old index as it was.
  const auto before = Files();
  // "Ouch!\r\n" is 7 bytes: 0 lets nothing through, 6 cuts that line one byte short, and 300 has
  // room for it, yet the run must still save nothing.
  for (const rlim_t limit : {0, 6, 300}) {
    const zek_test::ProgramResult full = RunZekrep({}, limit);
    EXPECT_EQ(full.status, 0);
    EXPECT_EQ(full.out.find("You have saved"), std::string::npos) << limit << full.out;
    EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{}) << limit;
  }
  ASSERT_EQ(RunZekrep().status, 0);
  EXPECT_EQ(Read("$current.txt"), "Ouch!\r\n" + message);
  // The 7 bytes of "Ouch!\r\n" come first, so the message begins at byte 8. The lost message's
  // entry is gone, and the count below starts again at 1.
  EXPECT_EQ(Read("zekdat/$current.rec"), " 8 \r\n");
  EXPECT_EQ(Read("zekdat/$current.mes"), " 1 \r\n");
}

}  // namespace
