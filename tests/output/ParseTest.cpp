// The parse into conferences with the real zekcheck: where each message is filed and
// in what bytes, the messages left out, the refusals, and a parse that fails part-way.
#include "tests/output/ParseTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/console/Keys.h"
#include "common/datastore/FileStamp.h"
#include "common/datastore/Journal.h"
#include "output/file/ParseCurrentFile.h"
#include "output/file/ZipConferences.h"
#include "session/BuildIndex.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/Unprivileged.h"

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

// One message left out is spoken of in the singular, several in the plural.
TEST_F(ParseTest, TheLeftOutNoticeAgreesWithItsCount) {
  Load("MAIL.TXT", {Message(kBbsA, Conf("5"), "good"), Message(kBbsA, "  Conf: 5", "no paren")});
  Keys({});
  EXPECT_EQ(output::ParseCurrentFile(session_), Next::LoadFile);
  EXPECT_EQ(zek_test::GraphicsRow(console::Screen(), 21).substr(1, 24), "1 message was left out: ");
  EXPECT_EQ(zek_test::GraphicsRow(console::Screen(), 22).substr(1, 21), "it is in ZEKLEFT.TXT ");
}

// On a read-only install the parse and the zip refuse at once and say why, rather
// than fail part-way on a file they cannot write (the registry zekcheck could not
// make was blamed before); nothing changes.
TEST_F(ParseTest, AReadOnlyInstallRefusesTheParseAndTheZipSayingWhy) {
  Load("MAIL.TXT", {Message(kBbsA, Conf("5"), "one")});
  install_.WriteData("(05)0.txt", Bytes(Message(kBbsA, Conf("5"), "filed")));
  install_.WriteData("(05)0.rec", " 1 \r\n");
  for (const auto& dir : {install_.Host(), install_.DataHost()})
    std::filesystem::permissions(dir, std::filesystem::perms(0755));
  const std::vector<std::string> before = DataNames();
  struct Case {
    const char* name;
    viewer::Next (*run)(viewer::Session&);
  } const cases[] = {{"parse", output::ParseCurrentFile}, {"zip", output::ZipConferences}};
  for (const Case& c : cases) {
    const int result = zek_test::RunUnprivileged([&] {
      static bool said;
      said = false;
      Keys({});
      console::SetTickHandler([](std::uint64_t) {
        said =
            said || term::ScreenText(console::Screen()).find("The install folder is read-only") !=
                        std::string::npos;
      });
      const bool back = c.run(session_) == Next::WaitKey;
      return back && said ? 0 : back ? 1 : 2;
    });
    EXPECT_EQ(result, 0) << c.name;
    EXPECT_EQ(DataNames(), before) << c.name;
    EXPECT_FALSE(std::filesystem::exists(install_.Host() / "zekpbbs.dat")) << c.name;
    EXPECT_FALSE(std::filesystem::exists(install_.Host() / "(ZEKCON).ZIP")) << c.name;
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

// zekrep adds a message to the capture file while the viewer shows it: the parse files
// it with the loaded ones (whose marks hold), as the stamp it records starts the
// capture file afresh at the next capture.
TEST_F(ParseTest, AMessageCapturedAfterTheLoadIsFiledToo) {
  const auto one = Message(kBbsA, Conf("5"), "one");
  const auto marked = Message(kBbsA, Conf("5"), "marked");
  const auto late = Message(kBbsB, Conf("5"), "late");
  std::filesystem::remove(install_.Host() / "zekcheck");
  install_.Write("zekbbs.dat", Registry({kBbsA, kBbsB}));
  Load("$current.txt", {one, marked});
  session_.index.MsgState[2] = MsgStateValue::Marked;
  // The capture as zekrep makes it: the message appended, the index grown, the stamp kept.
  install_.Write("$current.txt", Bytes(one) + Bytes(marked) + Bytes(late));
  dosfs::SetFileTime(session_.state.ProgramDir + "$current.txt", {1993, 12, 24, 10, 0, 0});
  viewer::BuildIndex(session_.state);
  Keys({kYes, console::keys::kEnter});

  EXPECT_EQ(output::ParseCurrentFile(session_), Next::LoadFile);

  EXPECT_EQ(Data("(05)0.txt"), Bytes(one));
  EXPECT_EQ(Data("(05)1.txt"), Bytes(late));
  EXPECT_EQ(Data("CONFDATE.DAT"),
            datastore::FileStamp(session_.state.ProgramDir + "$current.txt") + "\r\n");
}

// A file that no longer begins with the messages loaded is not parsed: the user loads it
// again first.
TEST_F(ParseTest, AFileRewrittenSinceTheLoadIsNotParsed) {
  std::filesystem::remove(install_.Host() / "zekcheck");
  install_.Write("zekbbs.dat", Registry({kBbsA}));
  Load("MAIL.TXT", {Message(kBbsA, Conf("5"), "one"), Message(kBbsA, Conf("5"), "two")});
  install_.Write("MAIL.TXT", Bytes(Message(kBbsA, Conf("5"), "other")));
  dosfs::SetFileTime(session_.state.ProgramDir + "MAIL.TXT", {1993, 12, 24, 10, 0, 0});
  viewer::BuildIndex(session_.state);
  const std::vector<std::string> before = DataNames();
  Keys({});

  EXPECT_EQ(output::ParseCurrentFile(session_), Next::WaitKey);

  EXPECT_EQ(DataNames(), before);
  EXPECT_EQ(Data("CONFDATE.DAT"), "");
}

// Conferences far larger than one write's batch, interleaved, after text a conference
// already held: the same bytes and positions as appending message by message.
TEST_F(ParseTest, ConferencesLargerThanABatchGetTheSameBytes) {
  std::filesystem::remove(install_.Host() / "zekcheck");
  install_.Write("zekbbs.dat", Registry({kBbsA, kBbsB}));
  const std::string earlier = "earlier\r\n";
  install_.WriteData("(05)0.txt", earlier);
  install_.WriteData("(05)0.rec", " 1 \r\n");
  install_.WriteData("(05)0.NUM", " 1 \r\n");
  install_.WriteData("(05)0.MES", " 1 \r\n");
  std::vector<std::vector<std::string>> messages;
  std::string textA = earlier, textB, recA = " 1 \r\n", recB, numA = " 1 \r\n", numB;
  for (int n = 0; n < 1400; ++n) {
    const bool a = n % 2 == 0;
    messages.push_back(
        Message(a ? kBbsA : kBbsB, Conf("5"), std::to_string(n) + std::string(400, 'x')));
    std::string& text = a ? textA : textB;
    (a ? recA : recB) += " " + std::to_string(text.size() + 1) + " \r\n";
    (a ? numA : numB) += " 8 \r\n";
    text += Bytes(messages.back());
  }
  ASSERT_GT(textB.size(), 2u * 256 * 1024);
  Load("MAIL.TXT", messages);
  Keys({});

  EXPECT_EQ(output::ParseCurrentFile(session_), Next::LoadFile);

  EXPECT_EQ(Data("(05)0.txt"), textA);
  EXPECT_EQ(Data("(05)0.rec"), recA);
  EXPECT_EQ(Data("(05)0.NUM"), numA);
  EXPECT_EQ(Data("(05)0.MES"), " 701 \r\n");
  EXPECT_EQ(Data("(05)1.txt"), textB);
  EXPECT_EQ(Data("(05)1.rec"), recB);
  EXPECT_EQ(Data("(05)1.NUM"), numB);
  EXPECT_EQ(Data("(05)1.MES"), " 700 \r\n");
}

// A message whose lines end in a lone LF, or not at all at the file's end, is filed
// with CR LF after every line, as one stored by lines would be.
TEST_F(ParseTest, EveryFiledLineEndsInCrLf) {
  std::filesystem::remove(install_.Host() / "zekcheck");
  install_.Write("zekbbs.dat", Registry({kBbsA}));
  const auto one = Message(kBbsA, Conf("5"), "one");
  const auto two = Message(kBbsA, Conf("5"), "two");
  std::string unix;
  for (const std::string& line : two) unix += line + "\n";
  unix.pop_back();
  install_.Write("MAIL.TXT", Bytes(one) + unix);
  dosfs::SetFileTime(session_.state.ProgramDir + "MAIL.TXT", {1993, 12, 24, 10, 0, 0});
  session_.state.CurrentFile = "MAIL.TXT";
  (void)viewer::LoadIndex(session_);
  ASSERT_EQ(session_.index.MessageCount, 2);
  Keys({});

  EXPECT_EQ(output::ParseCurrentFile(session_), Next::LoadFile);

  EXPECT_EQ(Data("(05)0.txt"), Bytes(one) + Bytes(two));
}

std::filesystem::path g_journal;
std::set<std::uintmax_t> g_journalLengths;
datastore::JournalFault NoteJournalLength(int) {
  std::error_code missing;
  const std::uintmax_t length = std::filesystem::file_size(g_journal, missing);
  if (!missing) g_journalLengths.insert(length);
  return datastore::JournalFault::None;
}

// The request for zekcheck and the filing are a change each, and each tells the journal
// all its files in one write: the conference files, ZEKLEFT.TXT and CONFDATE.DAT.
TEST_F(ParseTest, EachChangeWritesItsJournalOnce) {
  std::filesystem::remove(install_.Host() / "zekcheck");
  install_.Write("zekbbs.dat", Registry({kBbsA, kBbsB}));
  Load("MAIL.TXT",
       {Message(kBbsA, Conf("5"), "one"), Message(kBbsB, Conf("12"), "two"),
        Message(" BBS: Unknown", Conf("5"), "lost"), Message(kBbsA, Conf("7"), "four")});
  g_journal = install_.DataHost() / "zekjrnl.dat";
  g_journalLengths.clear();
  Keys({});
  datastore::SetJournalStepHook(&NoteJournalLength);
  const Next next = output::ParseCurrentFile(session_);
  datastore::SetJournalStepHook(nullptr);

  EXPECT_EQ(next, Next::LoadFile);
  EXPECT_EQ(Home("ZEKLEFT.TXT"), Bytes(Message(" BBS: Unknown", Conf("5"), "lost")));
  EXPECT_EQ(g_journalLengths.size(), 2u);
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
// next parse adds each message exactly once; the request for zekcheck is a change of
// its own, gone when its write fails.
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
  // Every step in turn, until the parse has no step left to fail at.
  Next next = Next::End;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    ASSERT_LT(step, 100);
    Keys({});
    g_failAtStep = step;
    datastore::SetJournalStepHook(&FailAt);
    bool failed = false;
    try {
      next = output::ParseCurrentFile(session_);
    } catch (const dosfs::DosFault&) {
      failed = true;
    }
    datastore::SetJournalStepHook(nullptr);
    console::End();
    if (!failed) break;
    if (step == 1) {
      EXPECT_FALSE(std::filesystem::exists(install_.Host() / "zekpbbs.dat"));
    }
    EXPECT_EQ(Data("(05)0.txt"), Bytes(two));
    EXPECT_EQ(Data("(05)0.MES"), " 1 \r\n");
    EXPECT_FALSE(std::filesystem::exists(install_.DataHost() / "(12)1.txt"));
    EXPECT_FALSE(std::filesystem::exists(install_.Host() / "ZEKLEFT.TXT"));
    EXPECT_EQ(Data("CONFDATE.DAT"), "");
    (void)viewer::LoadIndex(session_);
  }
  EXPECT_EQ(next, Next::LoadFile);
  EXPECT_EQ(Data("(05)0.txt"), Bytes(two) + Bytes(one));
  EXPECT_EQ(Data("(05)0.MES"), " 2 \r\n");
  EXPECT_EQ(Data("(12)1.txt"), Bytes(two));
  EXPECT_EQ(Home("ZEKLEFT.TXT"), Bytes(lost));
}

}  // namespace
