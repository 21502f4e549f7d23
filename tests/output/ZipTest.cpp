// The zip of the conferences: the archive unzip accepts, the erase question and its
// "Start Over", an archive kept from an earlier round, nothing to zip, a zip killed at
// any step of its writes, what such a kill left, and a zip that fails saying why.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/console/Keys.h"
#include "common/datastore/Journal.h"
#include "output/file/ParseCurrentFile.h"
#include "output/file/ZipConferences.h"
#include "platform/dosfs/HostSteps.h"
#include "tests/output/ParseTest.h"
#include "tests/support/GoldenScreen.h"
#include "tests/support/ProgramRun.h"

namespace {

using file_test::Conf;
using file_test::kBbsA;
using file_test::kBbsB;
using file_test::kNo;
using file_test::kYes;
using file_test::Message;
using viewer::Next;

int g_stopAt = 0;
int g_steps = 0;
constexpr int kStopped = 86;

void StopAtChosenStep() {
  if (++g_steps == g_stopAt) _exit(kStopped);
}

class ZipTest : public file_test::InstalledSessionTest {
 protected:
  std::filesystem::path Archive() const { return install_.Host() / "(ZEKCON).ZIP"; }
  zek_test::ProgramResult Unzip(const std::vector<std::string>& args) const {
    std::vector<std::string> all = args;
    all.push_back(Archive().string());
    return zek_test::RunProgram({"/usr/bin/unzip", all, install_.Host(), {}, std::nullopt});
  }
  // The archive's member names, from unzip's short listing.
  std::vector<std::string> Members() const {
    const zek_test::ProgramResult listing = Unzip({"-Z1"});
    std::vector<std::string> names;
    std::string line;
    for (char c : listing.out) {
      if (c != '\n') {
        line += c;
        continue;
      }
      names.push_back(line);
      line.clear();
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  void Parse(const std::string& name, const std::vector<std::vector<std::string>>& messages,
             int year) {
    Load(name, messages, year);
    Keys({});
    ASSERT_EQ(output::ParseCurrentFile(session_), Next::LoadFile);
    console::End();
  }
  // A zip answered "N" in a child, stopped at replacing step stopAt (0: never); the
  // child's exit status, or the number of steps when it ran to its end.
  int ZipInChild(int stopAt) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
      g_stopAt = stopAt;
      dosfs::SetReplaceStepHook(StopAtChosenStep);
      Keys({kNo, console::keys::kEnter});
      const bool back = output::ZipConferences(session_) == Next::WaitKey;
      console::End();
      _exit(back ? g_steps : 100);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) throw std::runtime_error("waitpid failed");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Names in the install and its data directory that no round should leave behind.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> left;
    for (const auto& dir : {install_.Host(), install_.DataHost()})
      for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find("ZEKCON") != std::string::npos && entry.path() != Archive())
          left.push_back(name);
      }
    return left;
  }
};

// Zip and erase, parse again, zip again: the archive keeps the erased conferences,
// joins a conference filled again to its archived part, takes the new ones, and unzip
// finds it sound.
TEST_F(ZipTest, ASecondRoundKeepsTheConferencesOfTheFirst) {
  const auto first = Message(kBbsA, Conf("5"), "first round");
  const auto again = Message(kBbsA, Conf("5"), "same conference, second round");
  Parse("ROUND1.TXT", {first}, 1993);
  Keys({kYes, console::keys::kEnter});
  EXPECT_EQ(output::ZipConferences(session_), Next::NewFileRestart);
  console::End();
  EXPECT_EQ(Unzip({"-t"}).status, 0);
  for (const std::string& name : DataNames()) EXPECT_NE(name.front(), '(') << name;
  EXPECT_EQ(session_.state.SkipSplash, viewer::TitlePicture::Skip);
  EXPECT_EQ(session_.state.CurrentFile, "");

  Parse("ROUND2.TXT", {again, Message(kBbsB, Conf("12"), "second round")}, 1994);
  const std::string secondRound = Data("(12)1.txt");
  Keys({kNo, console::keys::kEnter});
  EXPECT_EQ(output::ZipConferences(session_), Next::WaitKey);

  const zek_test::ProgramResult test = Unzip({"-t"});
  EXPECT_EQ(test.status, 0) << test.out << test.err;
  EXPECT_EQ(Members(),
            (std::vector<std::string>{"(05)0.MES", "(05)0.NUM", "(05)0.rec", "(05)0.txt",
                                      "(12)1.MES", "(12)1.NUM", "(12)1.rec", "(12)1.txt"}));
  const zek_test::ProgramResult member = zek_test::RunProgram(
      {"/usr/bin/unzip", {"-p", Archive().string(), "(12)1.txt"}, install_.Host(), {}, {}});
  EXPECT_EQ(member.out, secondRound);
  EXPECT_EQ(Data("(12)1.txt"), secondRound);  // not erased
  // The conference erased and filled again holds both rounds, in the archive too.
  const std::string joined = file_test::Bytes(first) + file_test::Bytes(again);
  EXPECT_EQ(Data("(05)0.txt"), joined);
  EXPECT_EQ(Data("(05)0.rec"),
            " 1 \r\n " + std::to_string(file_test::Bytes(first).size() + 1) + " \r\n");
  EXPECT_EQ(Data("(05)0.NUM"), " 8 \r\n 8 \r\n");
  EXPECT_EQ(Data("(05)0.MES"), " 2 \r\n");
  for (const char* name : {"(05)0.txt", "(05)0.rec", "(05)0.MES"}) {
    const zek_test::ProgramResult archived = zek_test::RunProgram(
        {"/usr/bin/unzip", {"-p", Archive().string(), name}, install_.Host(), {}, {}});
    EXPECT_EQ(archived.out, Data(name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(install_.DataHost() / "(ZEKCON).ZIP"));
}

// A fault in the zip (here a full disk while an erased conference gets its archived
// part back) unwinds with the start directory current again, where the handler's
// restart reads the user's files, and every file as it was.
TEST_F(ZipTest, AFaultLeavesTheStartDirectoryCurrent) {
  Parse("ROUND1.TXT", {Message(kBbsA, Conf("5"), "first round")}, 1993);
  Keys({kYes, console::keys::kEnter});
  ASSERT_EQ(output::ZipConferences(session_), Next::NewFileRestart);
  console::End();
  Parse("ROUND2.TXT", {Message(kBbsA, Conf("5"), "second round")}, 1994);
  const std::string refilled = Data("(05)0.txt");
  datastore::SetJournalStepHook([](int) { return datastore::JournalFault::Fail; });
  Keys({kNo, console::keys::kEnter});
  EXPECT_THROW((void)output::ZipConferences(session_), dosfs::DosFault);
  datastore::SetJournalStepHook(nullptr);
  console::End();
  const char drive = session_.state.StartDrive[0];
  EXPECT_EQ(std::string(1, dosfs::CurrentDrive()) + ":" + dosfs::CurrentDir(drive),
            session_.state.StartDirectory);
  EXPECT_EQ(Data("(05)0.txt"), refilled);
}

// No conference file: no archive, no question.
TEST_F(ZipTest, NothingToZip) {
  Keys({});
  EXPECT_EQ(output::ZipConferences(session_), Next::WaitKey);
  EXPECT_FALSE(std::filesystem::exists(Archive()));
  EXPECT_EQ(console::KeysRead(), 0u);
}

// An archive that cannot be copied to the start folder ends in the disk-malfunction
// screen, nothing erased.
TEST_F(ZipTest, AnArchiveThatCannotBeCopiedShowsTheDiskScreen) {
  install_.WriteData("(05)0.txt", "x\r\n");
  install_.WriteData("(05)0.rec", " 1 \r\n");
  std::filesystem::create_symlink("/nonexistent/folder/archive.zip", Archive());
  Keys({kYes, console::keys::kEnter});
  EXPECT_EQ(output::ZipConferences(session_), Next::FullRestart);
  EXPECT_EQ(Data("(05)0.txt"), "x\r\n");
}

// Killed at any step of the copies and the archive write, the kept archive is the old
// one or the new one, whole; the next zip removes what the kill left and packs only
// the conferences.
TEST_F(ZipTest, KilledAtAnyStepTheKeptArchiveIsWholeAndTheNextZipClean) {
  Parse("ROUND1.TXT", {Message(kBbsA, Conf("5"), "first round")}, 1993);
  ASSERT_GT(ZipInChild(0), 0);
  const std::string oldArchive = zek_test::ReadHostFile(Archive());
  Parse("ROUND2.TXT", {Message(kBbsB, Conf("12"), "second round")}, 1994);
  const std::vector<std::string> conferences = DataNames();
  const int steps = ZipInChild(0);
  ASSERT_GT(steps, 0);
  const std::string newArchive = zek_test::ReadHostFile(Archive());
  ASSERT_NE(newArchive, oldArchive);
  const std::vector<std::string> members = Members();

  for (int at = 1; at <= steps; ++at) {
    zek_test::WriteHostFile(Archive(), oldArchive);
    EXPECT_EQ(ZipInChild(at), kStopped) << "step " << at;
    const std::string kept = zek_test::ReadHostFile(Archive());
    EXPECT_TRUE(kept == oldArchive || kept == newArchive) << "step " << at;
    for (const std::string& name : conferences)
      EXPECT_TRUE(std::filesystem::exists(install_.DataHost() / name)) << name << " step " << at;
    EXPECT_EQ(ZipInChild(0), steps) << "step " << at;
    EXPECT_EQ(zek_test::ReadHostFile(Archive()), newArchive) << "step " << at;
    EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << "step " << at;
    EXPECT_EQ(DataNames(), conferences) << "step " << at;
  }
  EXPECT_EQ(Members(), members);
}

// Temporaries of a zip killed before this kept them hidden, and a working copy left in
// the data directory, are removed, never packed.
TEST_F(ZipTest, WhatAKilledZipLeftIsRemovedNotPacked) {
  Parse("ROUND1.TXT", {Message(kBbsA, Conf("5"), "first round")}, 1993);
  const std::vector<std::string> conferences = DataNames();
  install_.WriteData("(ZEKCON).ZIP.Xa3kP9", "half an archive");
  install_.WriteData(".(ZEKCON).ZIP.99999.zektmp", "half a copy");
  install_.WriteData(".(ZEKCON).ZIP.99999.zektmp.Qw12Er", "half a libzip write");
  install_.WriteData("(ZEKCON).ZIP", "a working copy cut short");
  zek_test::WriteHostFile(install_.Host() / ".(ZEKCON).ZIP.99999.zektmp", "half a copy");
  ASSERT_GT(ZipInChild(0), 0);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  EXPECT_EQ(DataNames(), conferences);
  EXPECT_EQ(Members(),
            (std::vector<std::string>{"(05)0.MES", "(05)0.NUM", "(05)0.rec", "(05)0.txt"}));
}

// A kept archive the archiver cannot update (cut short before this mend) is not
// replaced, nothing is erased or asked, and the screen says why.
TEST_F(ZipTest, AZipThatFailsSaysWhy) {
  Parse("ROUND1.TXT", {Message(kBbsA, Conf("5"), "first round")}, 1993);
  const std::vector<std::string> conferences = DataNames();
  zek_test::WriteHostFile(Archive(), "PK\x03\x04 cut short");
  Keys({kYes, console::keys::kEnter});
  static std::string shown;  // the screen while the failure is on it
  console::SetTickHandler([](std::uint64_t) {
    const std::string text = term::ScreenText(console::Screen());
    if (text.find("could not be zipped") != std::string::npos) shown = text;
  });
  EXPECT_EQ(output::ZipConferences(session_), Next::WaitKey);
  console::SetTickHandler(nullptr);
  EXPECT_NE(shown.find("   The conferences could not be zipped Ann.   "), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("   (ZEKCON).ZIP: Not a zip archive   "), std::string::npos) << shown;
  EXPECT_EQ(zek_test::ReadHostFile(Archive()), "PK\x03\x04 cut short");
  EXPECT_EQ(DataNames(), conferences);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  EXPECT_EQ(console::KeysRead(), 0u);
}

// The archiver's lines take one row inside the backdrop, which never scrolls; the
// erase question stands on clean rows and says that the answer needs Enter.
TEST_F(ZipTest, TheArchiverWritesInPlaceAndTheQuestionStandsClean) {
  Parse("ROUND1.TXT",
        {Message(kBbsA, Conf("5"), "first"), Message(kBbsA, Conf("6"), "second"),
         Message(kBbsA, Conf("7"), "third")},
        1993);
  Keys({kYes, console::keys::kEnter});
  ASSERT_EQ(output::ZipConferences(session_), Next::NewFileRestart);
  EXPECT_TRUE(zek_test::MatchesGoldenScreen(console::Screen(), {1, 1, 25, 80}));
}

}  // namespace
