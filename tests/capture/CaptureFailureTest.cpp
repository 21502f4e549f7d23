// The runs that cannot file the message: each tells the user why and changes no
// file, and a write that fails half-way leaves every file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "common/datastore/DataFiles.h"
#include "common/datastore/InstallPathRecord.h"
#include "tests/capture/CaptureInstall.h"
#include "tests/support/HostFiles.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/Unprivileged.h"

namespace {

using zek_test::BuiltProgram;
using zek_test::ProgramResult;

namespace fs = std::filesystem;

class CaptureFailure : public CaptureInstall {
 protected:
  // Two captures already filed, so that there is something to lose.
  void CaptureTwo(const std::string& message = MakeMessage(9, "Kept")) {
    WriteCurrentMsg(message);
    ASSERT_EQ(RunZekrep().status, 0);
    ASSERT_EQ(RunZekrep().status, 0);
  }
};

TEST_F(CaptureFailure, EachRefusalTellsWhyAndChangesNoFile) {
  struct Case {
    const char* name;
    std::function<void(CaptureFailure&)> arrange;
    const char* shown;
  } const cases[] = {
      {"no CURRENT.MSG", [](CaptureFailure& t) { fs::remove(t.reader_ / "CURRENT.MSG"); },
       "You cannot run this program by it's self."},
      {"fewer than 7 lines",
       [](CaptureFailure& t) { t.WriteCurrentMsg(FirstLines(MakeMessage(7, "Short"), 6)); },
       "CURRENT.MSG is too short to be a message!"},
      {"empty CURRENT.MSG", [](CaptureFailure& t) { t.WriteCurrentMsg(""); },
       "CURRENT.MSG is too short to be a message!"},
      // A device or a FIFO would be read without end (a FIFO would not even open).
      {"CURRENT.MSG a link to /dev/zero",
       [](CaptureFailure& t) {
         fs::remove(t.reader_ / "CURRENT.MSG");
         fs::create_symlink("/dev/zero", t.reader_ / "CURRENT.MSG");
       },
       "CURRENT.MSG: a device or a pipe, not a file"},
      {"CURRENT.MSG a FIFO",
       [](CaptureFailure& t) {
         fs::remove(t.reader_ / "CURRENT.MSG");
         ASSERT_EQ(::mkfifo((t.reader_ / "CURRENT.MSG").c_str(), 0666), 0);
       },
       "CURRENT.MSG: a device or a pipe, not a file"},
      {"CURRENT.MSG larger than any message",
       [](CaptureFailure& t) {
         fs::resize_file(t.reader_ / "CURRENT.MSG", datastore::kMaxMessageBytes + 1);
       },
       "CURRENT.MSG: larger than the 16777216 bytes it can hold"},
      {"no CONFDATE.DAT",
       [](CaptureFailure& t) { fs::remove(t.install_ / "zekdat" / "CONFDATE.DAT"); },
       "You must run 'SETUPZEK' first."},
  };
  for (const Case& c : cases) {
    CaptureTwo();
    c.arrange(*this);
    const auto before = Files();
    const ProgramResult run = RunZekrep();
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_NE(run.out.find(c.shown), std::string::npos) << c.name << "\n" << run.out;
    EXPECT_EQ(run.out.find("You have saved"), std::string::npos) << c.name;
    EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{}) << c.name;
    fs::remove(reader_ / "CURRENT.MSG");  // a FIFO left there would hold the next write
  }
}

TEST_F(CaptureFailure, PathFieldOfTheNotSetUpTextAsksForSetup) {
  CaptureTwo();
  // A copy of zekrep whose path field holds the text meaning "never set up".
  const fs::path copy = root_ / "zekrep";
  std::string bytes = zek_test::ReadHostFile(install_ / "zekrep");
  ASSERT_EQ(datastore::RewriteInstallPath(bytes, "This is unique no?", "This is an empty space"),
            datastore::RecordEdit::Done);
  zek_test::WriteHostFile(copy, bytes);
  fs::permissions(copy, fs::perms::owner_all);
  const auto before = Files();
  const ProgramResult run = RunProgramAt(copy.string(), {});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("You MUST run the 'SETUPZEK' program first!"), std::string::npos)
      << run.out;
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
}

TEST_F(CaptureFailure, DeliveredPathWithoutInstallAsksForSetup) {
  // The built program still holds "C:\ZEK\", where no install is.
  WriteCurrentMsg(MakeMessage(8, "Nowhere"));
  const auto before = Files();
  const ProgramResult run = RunProgramAt(BuiltProgram("zekrep"), {});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("You must run 'SETUPZEK' first."), std::string::npos) << run.out;
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(root_ / "zek"));
}

TEST_F(CaptureFailure, WriteFailureAtAnyStepPutsEveryFileBack) {
  // Messages of header lines only, so the saved list (header and an empty line per
  // message) is larger than the capture file.
  const std::string message = MakeMessage(7, "Seven", 3000);
  CaptureTwo(message);
  const std::string capture = Read("$current.txt");
  const std::string saved = Read("zekdat/$zeksave.$$$");
  // Files may grow to the limit and no further. Only the capture file fails in the
  // first case; in the second the capture file fits, but the saved list fails after
  // the capture and its index entries were written.
  struct Case {
    const char* name;
    long limit;
  } const cases[] = {
      {"capture file", static_cast<long>(capture.size() + message.size() / 2)},
      {"saved list", static_cast<long>(capture.size() + message.size())},
  };
  ASSERT_GT(saved.size() + message.size() + 2, capture.size() + message.size());
  WriteCurrentMsg(message);
  for (const Case& c : cases) {
    const auto before = Files();
    const ProgramResult run = RunZekrep({}, c.limit);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_NE(run.out.find("Your message was NOT saved!"), std::string::npos) << c.name << run.out;
    EXPECT_NE(run.out.find("as they were before"), std::string::npos) << c.name << run.out;
    EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{}) << c.name;
  }
  // With room again the same message is filed whole after the two kept ones.
  const ProgramResult run = RunZekrep();
  EXPECT_NE(run.out.find("You have saved 3 Messages this session."), std::string::npos) << run.out;
  EXPECT_EQ(Read("$current.txt"), capture + message);
  EXPECT_EQ(Read("zekdat/$current.mes"), " 3 \r\n");
  EXPECT_EQ(CountLines(Read("zekdat/$zeksave.$$$")), 24);
}

TEST_F(CaptureFailure, ReadOnlyFileRefusesTheCaptureWithEveryFileAsItWas) {
  CaptureTwo();
  // Root writes into read-only files, so zekrep runs as "nobody", who owns the tree.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_)) {
    ASSERT_EQ(::lchown(entry.path().c_str(), zek_test::kNobody, zek_test::kNobody), 0);
  }
  ASSERT_EQ(::chown(root_.c_str(), zek_test::kNobody, zek_test::kNobody), 0);
  // The first write, a rewritten count after appends, and the last write.
  for (const char* name : {"$current.txt", "zekdat/$current.mes", "zekdat/$zeksave.con"}) {
    const fs::path file = install_ / name;
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto before = Files();
    const int status = zek_test::RunUnprivileged([&] {
      const std::string out = RunZekrep().out;
      const bool refused = out.find("Your message was NOT saved!") != std::string::npos;
      const bool told = out.find("as they were before") != std::string::npos;
      return (refused ? 0 : 1) + (told ? 0 : 2);
    });
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(status, 0) << name << " (1: not refused, 2: said files were not put back)";
    EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{}) << name;
  }
}

// A FIFO in a file's place held zekrep in its open for good, with the lock taken and
// the termination signals held; the run is bounded here so a hang fails the test.
TEST_F(CaptureFailure, FifoInTheCaptureFilesPlaceIsRefusedAtOnce) {
  CaptureTwo();
  const fs::path capture = install_ / "$current.txt";
  fs::remove(capture);
  ASSERT_EQ(::mkfifo(capture.c_str(), 0666), 0);
  const auto before = Files();

  const ProgramResult run =
      RunProgramAt("/usr/bin/timeout", {"-s", "KILL", "20", (install_ / "zekrep").string()});

  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Your message was NOT saved!"), std::string::npos) << run.out;
  EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_fifo(capture));
}

}  // namespace
