// The built zekcheck run in an install made by setupzek, from the program
// directory with its files by bare name and without a terminal: the check, a write
// that fails part-way through a registry line, and the list ended at its prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/checker/CheckerInstall.h"
#include "tests/support/ProgramRun.h"

namespace {

using checker_test::CheckerInstall;
using checker_test::Registry;
using zek_test::ProgramResult;

class ZekcheckProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ProgramResult setup = install_.Setup();
    ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
    ASSERT_TRUE(std::filesystem::exists(install_.Host() / "zekcheck"));
    ASSERT_TRUE(std::filesystem::exists(install_.Host() / "zekview.pic"));
  }

  ProgramResult Zekcheck(const std::vector<std::string>& args,
                         std::optional<rlim_t> fileSizeLimit = std::nullopt) {
    return zek_test::RunProgram(
        {install_.Host() / "zekcheck", args, install_.Host(), {}, fileSizeLimit});
  }

  CheckerInstall install_;
};

TEST_F(ZekcheckProgramTest, RegistersTheBbsesOfTheParsedFile) {
  install_.WriteMessageFile("$current.txt", {" BBS: Harbour", " BBS: Valley", " BBS: Harbour"});

  const ProgramResult run = Zekcheck({});

  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Checking for New BBS'"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Nothing to see"), std::string::npos) << run.out;
  EXPECT_EQ(install_.Read("zekbbs.dat"), Registry({" BBS: Harbour", " BBS: Valley"}));
  EXPECT_EQ(install_.Read("zekbbs.bak"), install_.Read("zekbbs.dat"));
}

TEST_F(ZekcheckProgramTest, LineCutByAFileSizeLimitIsNeverRegistered) {
  // A registry larger than the journal, so that the limit cuts the second new line.
  std::vector<std::string> known;
  for (int i = 0; i < 20; ++i) known.push_back(" BBS: Known board " + std::to_string(i));
  const std::string registry = Registry(known);
  install_.Write("zekbbs.dat", registry);
  install_.WriteMessageFile("$current.txt", {" BBS: First", " BBS: A new board"});
  const std::size_t roomForOneLineAndAHalf = registry.size() + 13 + 8;

  const ProgramResult run = Zekcheck({}, roomForOneLineAndAHalf);

  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("Nothing to see......................."), std::string::npos) << run.out;
  EXPECT_EQ(install_.Read("zekbbs.dat"), registry);
  EXPECT_FALSE(install_.Read("zekbbs.bak").has_value());
  EXPECT_FALSE(std::filesystem::exists(install_.DataHost() / "zekjrnl.dat"));

  const ProgramResult again = Zekcheck({});
  EXPECT_EQ(again.out.find("Nothing to see"), std::string::npos) << again.out;
  known.insert(known.end(), {" BBS: First", " BBS: A new board"});
  EXPECT_EQ(install_.Read("zekbbs.dat"), Registry(known));
  EXPECT_EQ(install_.Read("zekbbs.bak"), Registry(known));
}

// A full disk can leave the registry created but empty; the next run must still put
// the warning line first, or the first BBS would take line 1 and number -1.
TEST_F(ZekcheckProgramTest, RegistryLeftEmptyByAFullDiskGetsItsWarningLineNextRun) {
  install_.WriteMessageFile("$current.txt", {" BBS: First", " BBS: Second"});

  const ProgramResult full = Zekcheck({}, 0);
  EXPECT_NE(full.out.find("Nothing to see"), std::string::npos) << full.out;
  const ProgramResult run = Zekcheck({});

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.find("Nothing to see"), std::string::npos) << run.out;
  EXPECT_EQ(install_.Read("zekbbs.dat"), Registry({" BBS: First", " BBS: Second"}));
}

TEST_F(ZekcheckProgramTest, ListWithoutATerminalEndsAtThePrompt) {
  const ProgramResult run = Zekcheck({"print"});

  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("List to (S)creen or (P)rinter?"), std::string::npos) << run.out;
  EXPECT_EQ(install_.Read("zekbbs.dat"), Registry({}));
  EXPECT_FALSE(install_.Read("zeksbbs.dat").has_value());
}

}  // namespace
