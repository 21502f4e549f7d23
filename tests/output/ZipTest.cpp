// The zip of the conferences: the archive unzip accepts, the erase question and its
// "Start Over", an archive kept from an earlier round, and nothing to zip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console/Keys.h"
#include "output/file/ParseCurrentFile.h"
#include "output/file/ZipConferences.h"
#include "tests/output/ParseTest.h"
#include "tests/support/ProgramRun.h"

namespace {

using file_test::Conf;
using file_test::kBbsA;
using file_test::kBbsB;
using file_test::kNo;
using file_test::kYes;
using file_test::Message;
using viewer::Next;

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

}  // namespace
