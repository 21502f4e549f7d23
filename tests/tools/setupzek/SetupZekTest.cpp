// setupzek: what an install holds, what a second run keeps, and the directories it
// refuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/datastore/InstallPathRecord.h"
#include "tests/capture/CaptureInstall.h"
#include "tests/support/HostFiles.h"
#include "tests/support/ProgramRun.h"

namespace {

using zek_test::BuiltProgram;
using zek_test::ProgramResult;
using zek_test::RunProgram;

namespace fs = std::filesystem;

// Runs the built setupzek on folders around the fixture's root_ and judges it from outside, by
// exit status, output text and the files left on disk. ZEK_DRIVES maps a DOS drive letter to a
// host folder, so the installed programs know root_/fresh as C:\FRESH\. Tests of an accepted
// directory then read that path out of the installed zekrep, or run zekrep to see its messages
// land in the right folder. Tests of a refused directory look for a non-zero status and the reason
// on the error stream.
class SetupZek : public CaptureInstall {};

TEST_F(SetupZek, InstallsWhatIsBuiltAndNamesWhatIsNot) {
  // A build folder holding only setupzek and zekrep.
  const fs::path build = root_ / "build";
  fs::create_directories(build);
  fs::copy_file(BuiltProgram("setupzek"), build / "setupzek");
  fs::copy_file(BuiltProgram("zekrep"), build / "zekrep");
  const fs::path dir = root_ / "fresh";
  // The copy in build is run, not BuiltProgram("setupzek"), because setupzek looks for the other
  // programs beside itself; the full build folder would leave nothing to report as missing.
  const ProgramResult run = RunProgram({(build / "setupzek").string(),
                                        {dir.string()},
                                        root_.string(),
                                        {"ZEK_DRIVES=C=" + root_.string()},
                                        std::nullopt});
  // Missing programs and images are only reported: the run still counts as a success.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("programs not found beside setupzek, not installed: zekview, zekcheck, "
                         "zekvsave"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("images not found beside setupzek, not installed: zekview.pic, "
                         "zekview.bsv, zekhelp.001"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(fs::exists(dir / "zekrep"));
  EXPECT_EQ(fs::status(dir / "zekrep").permissions() & fs::perms::owner_exec,
            fs::perms::owner_exec);
  EXPECT_TRUE(fs::exists(dir / "zekdat" / "CONFDATE.DAT"));
  EXPECT_EQ(fs::file_size(dir / "zekdat" / "CONFDATE.DAT"), 0u);
  // The install path is stored inside the program file itself, so it is read back from the
  // installed zekrep. With C: mapped to root_, root_/fresh becomes C:\FRESH\, in upper case and
  // with a closing backslash.
  EXPECT_EQ(datastore::ReadInstallPathFromFile(zek_test::ReadHostFile(dir / "zekrep"),
                                               "This is unique no?"),
            "C:\\FRESH\\");
}

TEST_F(SetupZek, SecondRunUpdatesProgramsAndKeepsData) {
  WriteCurrentMsg(MakeMessage(9, "Keep"));
  ASSERT_EQ(RunZekrep().status, 0);
  // Given real content, because a first install leaves this file empty and a second run that
  // emptied it again would otherwise go unnoticed.
  Write("zekdat/CONFDATE.DAT", "03-04-199305:06:08\r\n");
  std::map<std::string, std::string> data;
  for (const auto& [name, state] : Files()) {
    // rfind with position 0 matches only at the start of the name, so this takes what lies under
    // zekdat and the files whose names begin with a dollar sign.
    if (name.rfind("zekdat", 0) == 0 || name[0] == '$') data[name] = state.bytes;
  }
  // Guards the comparison below, which would pass without checking anything if no captured message
  // had been collected.
  ASSERT_EQ(data.count("$current.txt"), 1u);
  Write("zekrep", "an old program");

  const ProgramResult run = RunSetup(install_);
  ASSERT_EQ(run.status, 0) << run.err;
  for (const auto& [name, bytes] : data) EXPECT_EQ(Read(name), bytes) << name;
  // Only the sizes are compared: the installed copy carries its own install path, so its bytes can
  // differ from the built program's. The size still tells it from the short text written above.
  EXPECT_EQ(fs::file_size(install_ / "zekrep"), fs::file_size(BuiltProgram("zekrep")));
  WriteCurrentMsg(MakeMessage(8, "After"));
  const ProgramResult capture = RunZekrep();
  // The count of 2 takes in the message captured before the second setup, so zekrep has gone on
  // from the kept data instead of starting afresh.
  EXPECT_NE(capture.out.find("You have saved 2 Messages this session."), std::string::npos)
      << capture.out;
}

// A directory path of DOS components: C:\ then n components of eight letters.
fs::path DeepDir(const fs::path& root, int components, const std::string& last) {
  fs::path dir = root;
  // Names have eight characters only while i is a single digit; an eleventh component would be
  // ABCDEFG10, with nine, and upset the length sums of the callers.
  for (int i = 0; i < components; ++i) dir /= "ABCDEFG" + std::to_string(i);
  return dir / last;
}

TEST_F(SetupZek, PathFieldLimitIsSeventySevenCharacters) {
  // C:\ + 8 x "ABCDEFGi\" + "A\" is 77 characters: accepted and used whole.
  const fs::path fits = DeepDir(root_, 8, "A");
  ASSERT_EQ(RunSetup(fits).status, 0);
  WriteCurrentMsg(MakeMessage(8, "Deep"));
  // Running the installed zekrep shows that the stored path was not cut: its output has to arrive
  // in the deepest folder.
  ASSERT_EQ(RunProgramAt((fits / "zekrep").string(), {}).status, 0);
  EXPECT_TRUE(fs::exists(fits / "$current.txt"));

  // One more character is refused, and nothing is installed.
  const fs::path tooLong = DeepDir(root_, 8, "AB");
  const ProgramResult run = RunSetup(tooLong);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("78 characters"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(tooLong / "zekrep"));
}

TEST_F(SetupZek, RefusedPathLeavesNoFolderItMade) {
  const fs::path fresh = root_ / "fresh";
  const ProgramResult run = RunSetup(DeepDir(fresh, 9, "A"));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("characters"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(fresh));
  // Cleaning up must stop at folders the run made itself; root_ was there before.
  EXPECT_TRUE(fs::exists(root_));
}

TEST_F(SetupZek, LongFolderNamesAreWrittenAsShortNamesWithAWarning) {
  const fs::path dir = root_ / "My Zek Install";
  const ProgramResult run = RunSetup(dir);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("install path holds short names"), std::string::npos) << run.out;
  // The short name drops the blanks, turns to upper case and keeps six letters before ~1: "My Zek
  // Install" gives MYZEKI~1.
  EXPECT_EQ(datastore::ReadInstallPathFromFile(zek_test::ReadHostFile(dir / "zekrep"),
                                               "This is unique no?"),
            "C:\\MYZEKI~1\\");
  WriteCurrentMsg(MakeMessage(8, "Alias"));
  // zekrep holds only the short name, yet must find the host folder with the long one.
  ASSERT_EQ(RunProgramAt((dir / "zekrep").string(), {}).status, 0);
  EXPECT_TRUE(fs::exists(dir / "$current.txt"));
}

TEST_F(SetupZek, DirectoryOnNoDriveIsRefused) {
  // The only drive is D:, mapped to root_, and "/" lies above it, so no DOS path can name the
  // directory.
  const ProgramResult run = RunProgram({BuiltProgram("setupzek"),
                                        {"/"},
                                        root_.string(),
                                        {"ZEK_DRIVES=D=" + root_.string()},
                                        std::nullopt});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("lies on no drive"), std::string::npos) << run.err;
}

TEST_F(SetupZek, MissingArgumentIsAUsageError) {
  const ProgramResult run = RunProgram({BuiltProgram("setupzek"), {}, root_.string(), {}, {}});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("usage: setupzek DIR"), std::string::npos);
}

}  // namespace
