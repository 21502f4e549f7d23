// The parse into conferences with the real zekcheck: where each message is filed and
// in what bytes, the messages left out, the refusals, and a parse that fails part-way.
#include "tests/output/ParseTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console/Keys.h"
#include "common/datastore/FileStamp.h"
#include "common/datastore/Journal.h"
#include "output/file/ParseCurrentFile.h"
#include "tests/support/ScreenRows.h"

namespace {

using file_test::Bytes;
using file_test::Conf;
using file_test::kBbsA;
using file_test::kBbsB;
using file_test::kNo;
using file_test::kYes;
using file_test::Message;
using viewer::MsgStateValue;
using viewer::Next;

std::string Registry(const std::vector<std::string>& bbses) {
  std::vector<std::string> lines{std::string(datastore::kBbsRegistryFirstLine)};
  lines.insert(lines.end(), bbses.begin(), bbses.end());
  return Bytes(lines);
}

class ParseTest : public file_test::InstalledSessionTest {
 protected:
  std::string Stamp() const { return datastore::FileStamp(session_.state.ProgramDir + "MAIL.TXT"); }
};

// Each unmarked message goes to the files of its conference and BBS, appended after
// what a conference already holds; a marked one stays out, a search hit goes in.
TEST_F(ParseTest, FilesEachUnmarkedMessageUnderItsConferenceAndBbs) {
  const auto one = Message(kBbsA, Conf("5"), "one");
  const auto two = Message(kBbsB, Conf("5"), "two");
  const auto three = Message(kBbsA, Conf("123"), "three");
  // A "(" before column 40 is not the conference number.
  std::string decoyLine = "  Re: (9) old thread";
  decoyLine.resize(43, ' ');
  const auto four = Message(kBbsA, decoyLine + "(12) C", "four");
  const auto marked = Message(kBbsA, Conf("7"), "marked");
  const auto hit = Message(kBbsB, Conf("5"), "hit");
  Load("MAIL.TXT", {one, two, three, four, marked, hit});
  session_.index.MsgState[5] = MsgStateValue::Marked;
  session_.index.MsgState[6] = MsgStateValue::SearchHit;
  const std::string earlier = std::string(98, 'x') + "\r\n";
  install_.WriteData("(05)0.txt", earlier);
  install_.WriteData("(05)0.rec", " 1 \r\n");
  install_.WriteData("(05)0.NUM", " 1 \r\n");
  install_.WriteData("(05)0.MES", " 1 \r\n");
  Keys({kYes, console::keys::kEnter});

  EXPECT_EQ(output::ParseCurrentFile(session_), Next::LoadFile);

  EXPECT_EQ(Home("zekbbs.dat"), Registry({kBbsA, kBbsB}));
  EXPECT_EQ(Data("(05)0.txt"), earlier + Bytes(one));
  EXPECT_EQ(Data("(05)0.rec"), " 1 \r\n 101 \r\n");
  EXPECT_EQ(Data("(05)0.NUM"), " 1 \r\n 8 \r\n");
  EXPECT_EQ(Data("(05)0.MES"), " 2 \r\n");
  EXPECT_EQ(Data("(05)1.txt"), Bytes(two) + Bytes(hit));
  EXPECT_EQ(Data("(05)1.rec"), " 1 \r\n " + std::to_string(Bytes(two).size() + 1) + " \r\n");
  EXPECT_EQ(Data("(05)1.NUM"), " 8 \r\n 8 \r\n");
  EXPECT_EQ(Data("(05)1.MES"), " 2 \r\n");
  EXPECT_EQ(Data("(123)0.txt"), Bytes(three));
  EXPECT_EQ(Data("(123)0.MES"), " 1 \r\n");
  EXPECT_EQ(Data("(12)0.txt"), Bytes(four));
  EXPECT_EQ(Data("(12)0.rec"), " 1 \r\n");
  EXPECT_EQ(Data("CONFDATE.DAT"), Stamp() + "\r\n");
  for (const std::string& name : DataNames()) EXPECT_NE(name.rfind("(07)", 0), 0u) << name;
  EXPECT_FALSE(std::filesystem::exists(install_.Host() / "ZEKLEFT.TXT"));
  EXPECT_EQ(Home("zekpbbs.dat"), Bytes({session_.state.ProgramDir, "MAIL.TXT"}));
}

// Messages with no conference number or no registered BBS are in no conference file
// but whole in "ZEKLEFT.TXT", and the user is told how many.
TEST_F(ParseTest, MessagesWithoutAConferenceGoToTheLeftOverFile) {
  const auto good = Message(kBbsA, Conf("5"), "good");
  const auto noParen = Message(kBbsA, "  Conf: 5 PASCAL", "no paren");
  const auto noClose = Message(kBbsA, std::string(43, ' ') + "(5 PASCAL", "no close");
  const auto unsafe = Message(kBbsA, Conf("..\\x"), "unsafe");
  const auto empty = Message(kBbsA, Conf(""), "empty");
  // A registry that lacks a BBS of the file: the one zekcheck left when it stopped early.
  std::filesystem::remove(install_.Host() / "zekcheck");
  install_.Write("zekbbs.dat", Registry({kBbsA}));
  const auto unregistered = Message(kBbsB, Conf("5"), "unregistered");
  const std::vector<std::string> shortOne{std::string(datastore::kSeparatorLine), kBbsA,
                                          "  Date: 12-24-93", "  Subj: short"};
  install_.Write("zekleft.txt", Bytes(good));
  Load("MAIL.TXT", {good, noParen, noClose, unsafe, empty, unregistered, shortOne});
  Keys({});

  EXPECT_EQ(output::ParseCurrentFile(session_), Next::LoadFile);

  EXPECT_EQ(Data("(05)0.txt"), Bytes(good));
  EXPECT_EQ(Data("(05)0.MES"), " 1 \r\n");
  EXPECT_EQ(Home("zekleft.txt"), Bytes(good) + Bytes(noParen) + Bytes(noClose) + Bytes(unsafe) +
                                     Bytes(empty) + Bytes(unregistered) + Bytes(shortOne));
  EXPECT_EQ(zek_test::GraphicsRow(console::Screen(), 21).substr(1, 26),
            "6 messages were left out: ");
  EXPECT_EQ(zek_test::GraphicsRow(console::Screen(), 22).substr(1, 23), "they are in ZEKLEFT.TXT");
  for (const std::string& name : DataNames()) {
    if (name.front() == '(') {
      EXPECT_EQ(name.substr(0, 5), "(05)0") << name;
    }
  }
}

struct RefusalCase {
  const char* fileName;
  bool inDataDir;
};

class ParseRefusalTest : public ParseTest, public ::testing::WithParamInterface<RefusalCase> {};

// A conference and MYZEK.TXT are never parsed; nothing is written, zekcheck not run.
TEST_P(ParseRefusalTest, ConferencesAndTheSavedFileAreRefused) {
  const auto message = Message(kBbsA, Conf("5"), "one");
  if (GetParam().inDataDir) {
    install_.WriteData(GetParam().fileName, Bytes(message));
    install_.WriteData("(05)0.rec", " 1 \r\n");
    install_.WriteData("(05)0.NUM", " 8 \r\n");
    install_.WriteData("(05)0.MES", " 1 \r\n");
    session_.state.FileDir = session_.state.DataDir;
    session_.state.CurrentFile = GetParam().fileName;
    (void)viewer::LoadIndex(session_);
  } else {
    Load(GetParam().fileName, {message});
  }
  const std::vector<std::string> before = DataNames();
  Keys({});
  console::ClearScreen();

  EXPECT_EQ(output::ParseCurrentFile(session_), Next::WaitKey);

  EXPECT_EQ(DataNames(), before);
  EXPECT_EQ(Data("CONFDATE.DAT"), "");
  EXPECT_FALSE(std::filesystem::exists(install_.Host() / "zekbbs.dat"));
}

INSTANTIATE_TEST_SUITE_P(Files, ParseRefusalTest,
                         ::testing::Values(RefusalCase{"(05)0.txt", true},
                                           RefusalCase{"MYZEK.TXT", false},
                                           RefusalCase{"myzek.txt", false}));

// A file with more than its index reaches is not filed in part.
TEST_F(ParseTest, AFileLargerThanItsIndexIsRefused) {
  Load("MAIL.TXT", {Message(kBbsA, Conf("5"), "one")});
  session_.index.Partial = true;
  const std::vector<std::string> before = DataNames();
  Keys({});

  EXPECT_EQ(output::ParseCurrentFile(session_), Next::WaitKey);

  EXPECT_EQ(DataNames(), before);
  EXPECT_EQ(Data("CONFDATE.DAT"), "");
}

// The second parse of the same file shows the notice and adds nothing.
TEST_F(ParseTest, AFileIsParsedOnce) {
  Load("MAIL.TXT", {Message(kBbsA, Conf("5"), "one")});
  Keys({});
  EXPECT_EQ(output::ParseCurrentFile(session_), Next::LoadFile);
  const std::string conference = Data("(05)0.txt");
  (void)viewer::LoadIndex(session_);
  console::SetTextMode();

  EXPECT_EQ(output::ParseCurrentFile(session_), Next::WaitKey);

  EXPECT_EQ(Data("(05)0.txt"), conference);
  EXPECT_EQ(Data("CONFDATE.DAT"), Stamp() + "\r\n");
}

// Stopping at the question about the marks parses nothing; the hits are forgotten.
TEST_F(ParseTest, StoppingAtTheMarksWritesNothing) {
  Load("MAIL.TXT", {Message(kBbsA, Conf("5"), "one"), Message(kBbsA, Conf("5"), "two")});
  session_.index.MsgState[1] = MsgStateValue::MarkedAndHit;
  session_.index.MsgState[2] = MsgStateValue::SearchHit;
  const std::vector<std::string> before = DataNames();
  Keys({kNo, console::keys::kEnter});

  EXPECT_EQ(output::ParseCurrentFile(session_), Next::WaitKey);

  EXPECT_EQ(DataNames(), before);
  EXPECT_FALSE(std::filesystem::exists(install_.Host() / "zekpbbs.dat"));
  EXPECT_EQ(session_.index.MsgState[1], MsgStateValue::Marked);
  EXPECT_EQ(session_.index.MsgState[2], MsgStateValue::Nothing);
}

// Without zekcheck there is no registry: the parse stops before writing anything.
TEST_F(ParseTest, NoRegistryStopsBeforeAnyWrite) {
  std::filesystem::remove(install_.Host() / "zekcheck");
  Load("MAIL.TXT", {Message(kBbsA, Conf("5"), "one")});
  const std::vector<std::string> before = DataNames();
  Keys({});

  EXPECT_EQ(output::ParseCurrentFile(session_), Next::WaitKey);

  EXPECT_EQ(DataNames(), before);
  EXPECT_EQ(Data("CONFDATE.DAT"), "");
  EXPECT_FALSE(console::InGraphicsMode());
}

int g_failAtStep = 0;
datastore::JournalFault FailAt(int step) {
  return step == g_failAtStep ? datastore::JournalFault::Fail : datastore::JournalFault::None;
}

// A parse that fails at any write puts every file back and records no stamp, so the
// next parse adds each message exactly once.
TEST_F(ParseTest, AFailedParsePutsEveryFileBack) {
  const auto one = Message(kBbsA, Conf("5"), "one");
  const auto two = Message(kBbsB, Conf("12"), "two");
  const auto lost = Message(" BBS: Unknown", Conf("5"), "lost");
  std::filesystem::remove(install_.Host() / "zekcheck");
  install_.Write("zekbbs.dat", Registry({kBbsA, kBbsB}));
  Load("MAIL.TXT", {one, two, lost});
  install_.WriteData("(05)0.txt", Bytes(two));
  install_.WriteData("(05)0.rec", " 1 \r\n");
  install_.WriteData("(05)0.NUM", " 8 \r\n");
  install_.WriteData("(05)0.MES", " 1 \r\n");
  for (int step : {1, 3, 5, 8, 9, 10}) {
    SCOPED_TRACE(step);
    Keys({});
    g_failAtStep = step;
    datastore::SetJournalStepHook(&FailAt);
    EXPECT_THROW((void)output::ParseCurrentFile(session_), dosfs::DosFault);
    datastore::SetJournalStepHook(nullptr);
    console::End();
    EXPECT_EQ(Data("(05)0.txt"), Bytes(two));
    EXPECT_EQ(Data("(05)0.MES"), " 1 \r\n");
    EXPECT_FALSE(std::filesystem::exists(install_.DataHost() / "(12)1.txt"));
    EXPECT_FALSE(std::filesystem::exists(install_.Host() / "ZEKLEFT.TXT"));
    EXPECT_EQ(Data("CONFDATE.DAT"), "");
    (void)viewer::LoadIndex(session_);
  }
  Keys({});
  EXPECT_EQ(output::ParseCurrentFile(session_), Next::LoadFile);
  EXPECT_EQ(Data("(05)0.txt"), Bytes(two) + Bytes(one));
  EXPECT_EQ(Data("(05)0.MES"), " 2 \r\n");
  EXPECT_EQ(Data("(12)1.txt"), Bytes(two));
  EXPECT_EQ(Home("ZEKLEFT.TXT"), Bytes(lost));
}

}  // namespace
