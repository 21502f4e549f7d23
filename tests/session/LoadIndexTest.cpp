// Which index the loader uses: a conference's own, an unchanged file's by its stamp
// in "ORIGINAL.ZEK" (with the list's limit), else a new scan; and an index that
// does not fit its file, which faults and then mends itself by a scan.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/datastore/FileStamp.h"
#include "common/datastore/NumberLine.h"
#include "common/datastore/TextFiles.h"
#include "session/LoadIndex.h"
#include "session/ReadIndex.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/Unprivileged.h"

namespace {

const std::string kTwoMessages = "Preamble\r\n" + kSep + "\r\nBody\r\n";  // messages at 1 and 11

// The stored form of an index file holding these numbers.
std::string Stored(const std::vector<std::int64_t>& values) {
  std::string bytes;
  for (std::int64_t value : values) bytes += datastore::NumberLine(value);
  return bytes;
}

// A stamp of 1999 for the n-th other file, none of them the stamp of today's files.
std::string OldStamp(int n) {
  return datastore::FormatFileStamp({1999, 1 + n % 12, 1 + n % 28, n % 24, n % 60, 0});
}

class LoadIndexTest : public SessionTest {
 protected:
  void WriteOriginalZek(int lines) {
    std::string bytes;
    for (int n = 0; n < lines; ++n) bytes += OldStamp(n) + "\r\n";
    WriteData("ORIGINAL.ZEK", bytes);
  }
  std::string StampOfFile() const {
    return datastore::FileStamp(session_.state.FileDir + session_.state.CurrentFile);
  }
  int scans_ = 0;
  const viewer::ScanProgress countScans_ = [this](int messages) { scans_ += messages == 1; };
};

TEST_F(LoadIndexTest, UnchangedFileIsTakenByItsStampAndATouchedOneScannedAgain) {
  UseFile("MAIL.TXT", kTwoMessages);
  session_.state.NoFileYet = true;
  EXPECT_EQ(viewer::LoadIndex(session_, countScans_), viewer::IndexSource::Scanned);
  EXPECT_EQ(Data("ORIGINAL.ZEK"), StampOfFile() + "\r\n");
  EXPECT_EQ(session_.state.PreviousFile, "MAIL.TXT");
  EXPECT_FALSE(session_.state.NoFileYet);

  EXPECT_EQ(viewer::LoadIndex(session_, countScans_), viewer::IndexSource::StampFound);
  EXPECT_EQ(scans_, 1);
  EXPECT_EQ(session_.index.MsgStart, (std::vector<std::uint32_t>{0, 1, 11}));

  const std::string firstStamp = StampOfFile();
  tree_.Write("MAIL.TXT", kTwoMessages + kSep + "\r\n");
  dosfs::SetFileTime("C:\\MAIL.TXT", {2001, 2, 3, 4, 5, 6});
  EXPECT_EQ(viewer::LoadIndex(session_, countScans_), viewer::IndexSource::Scanned);
  EXPECT_EQ(scans_, 2);
  EXPECT_EQ(session_.index.MessageCount, 3);
  EXPECT_EQ(Data("ORIGINAL.ZEK"), firstStamp + "\r\n02-03-200104:05:06\r\n");
}

TEST_F(LoadIndexTest, CaptureStampTakesZekrepsIndexAsItIs) {
  // zekrep's index of a capture file it started anew: message 1 after "Ouch!".
  UseFile("$current.txt", "Ouch!\r\n" + kSep + "\r\nOne\r\n" + kSep + "\r\nTwo\r\n");
  dosfs::SetFileTime("C:\\$current.txt", datastore::kCaptureTime);
  WriteData("$current.rec", Stored({8, 90}));
  WriteData("$current.num", Stored({2, 2}));
  WriteData("$current.mes", Stored({2}));
  WriteOriginalZek(3);
  datastore::AppendLine("C:\\zekdat\\ORIGINAL.ZEK", datastore::kCaptureStamp);
  const std::string original = Data("ORIGINAL.ZEK");

  EXPECT_EQ(viewer::LoadIndex(session_, countScans_), viewer::IndexSource::StampFound);
  EXPECT_EQ(scans_, 0);
  EXPECT_EQ(session_.index.MsgStart, (std::vector<std::uint32_t>{0, 8, 90}));
  EXPECT_EQ(session_.index.MsgLineCount, (std::vector<int>{0, 2, 2}));
  EXPECT_EQ(Data("$current.rec"), Stored({8, 90}));
  EXPECT_EQ(Data("ORIGINAL.ZEK"), original);
}

TEST_F(LoadIndexTest, StampListStartsAgainBeyondOneHundredAndOneLines) {
  struct Case {
    int linesBefore;
    int linesAfter;
  };
  for (const Case c : {Case{0, 1}, Case{100, 101}, Case{101, 1}}) {
    SCOPED_TRACE(c.linesBefore);
    UseFile("MAIL.TXT", kTwoMessages);
    std::filesystem::remove(tree_.Root() / "zekdat" / "ORIGINAL.ZEK");
    if (c.linesBefore > 0) WriteOriginalZek(c.linesBefore);
    EXPECT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::Scanned);
    const std::vector<std::string> lines = datastore::ReadLines("C:\\zekdat\\ORIGINAL.ZEK");
    ASSERT_EQ(std::ssize(lines), c.linesAfter);
    EXPECT_EQ(lines.back(), StampOfFile());
  }
}

TEST_F(LoadIndexTest, ConferenceIsReadByItsOwnIndexOnly) {
  session_.state.FileDir = session_.state.DataDir;
  session_.state.CurrentFile = "(05)0.txt";
  WriteData("(05)0.txt", kSep + "\r\nA\r\n" + kSep + "\r\nB\r\nC\r\n");
  WriteData("(05)0.rec", Stored({1, 81}));
  WriteData("(05)0.NUM", Stored({2, 3}));
  WriteData("(05)0.MES", Stored({2}));
  EXPECT_EQ(viewer::LoadIndex(session_, countScans_), viewer::IndexSource::Conference);
  EXPECT_EQ(scans_, 0);
  EXPECT_EQ(session_.index.MsgLineCount, (std::vector<int>{0, 2, 3}));
  EXPECT_FALSE(tree_.Has("zekdat/ORIGINAL.ZEK"));

  // A "(" name that is no conference: its missing ".mes" is the fault the handler
  // turns into the refusal of such names.
  session_.state.CurrentFile = "(NOT).TXT";
  WriteData("(NOT).TXT", kTwoMessages);
  try {
    (void)viewer::LoadIndex(session_);
    ADD_FAILURE() << "no fault";
  } catch (const dosfs::DosFault& fault) {
    EXPECT_EQ(fault.code(), dosfs::kFileNotFound);
  }
}

// One index file of a file indexed before, given other bytes or (none) deleted.
struct Mismatch {
  const char* name;
  const char* extension;
  std::optional<std::string> bytes;
  int fault;  // 0: the index still fits
};

TEST_F(LoadIndexTest, IndexThatDoesNotFitFaultsAndTheRescanMendsIt) {
  const std::vector<Mismatch> cases = {
      {"count above the positions", ".mes", Stored({3}), viewer::kIndexMismatch},
      {"count of none", ".mes", Stored({0}), viewer::kIndexMismatch},
      {"count beyond what an index holds", ".mes", Stored({40000}), viewer::kIndexMismatch},
      {"count not a number", ".mes", "many\r\n", viewer::kIndexMismatch},
      {"position past the end of the file", ".rec", Stored({1, 500}), viewer::kIndexMismatch},
      {"positions out of order", ".rec", Stored({11, 1}), viewer::kIndexMismatch},
      {"position 0", ".rec", Stored({0, 11}), viewer::kIndexMismatch},
      {"line count of 0", ".num", Stored({0, 2}), viewer::kIndexMismatch},
      {"last message past the end of the file", ".num", Stored({1, 3}), viewer::kIndexMismatch},
      {"text after the last message", ".num", Stored({1, 1}), viewer::kIndexMismatch},
      {"a position too many is no harm", ".rec", Stored({1, 11, 15}), 0},
      {"line counts missing", ".num", std::nullopt, dosfs::kFileNotFound},
  };
  for (const Mismatch& c : cases) {
    SCOPED_TRACE(c.name);
    UseFile("MAIL.TXT", kTwoMessages);
    WriteData("ORIGINAL.ZEK", "");
    ASSERT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::Scanned);
    const std::filesystem::path spoilt =
        tree_.Root() / "zekdat" / (std::string("MAIL") + c.extension);
    if (c.bytes) {
      zek_test::WriteHostFile(spoilt, *c.bytes);
    } else {
      std::filesystem::remove(spoilt);
    }
    int fault = 0;
    try {
      EXPECT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::StampFound);
    } catch (const dosfs::DosFault& caught) {
      fault = caught.code();
    }
    EXPECT_EQ(fault, c.fault);
    if (fault == 0) continue;

    viewer::RescanIndex(session_);
    EXPECT_EQ(session_.index.MsgStart, (std::vector<std::uint32_t>{0, 1, 11}));
    EXPECT_EQ(session_.index.MsgLineCount, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Data("MAIL.rec"), Stored({1, 11}));
    EXPECT_EQ(Data("MAIL.num"), Stored({1, 2}));
    EXPECT_EQ(Data("MAIL.mes"), Stored({2}));
    EXPECT_EQ(Data("ORIGINAL.ZEK"), StampOfFile() + "\r\n" + StampOfFile() + "\r\n");
  }
}

TEST_F(LoadIndexTest, ConferenceIndexThatDoesNotFitIsRebuiltFromItsFile) {
  session_.state.FileDir = session_.state.DataDir;
  session_.state.CurrentFile = "(12)3.txt";
  WriteData("(12)3.txt", kSep + "\r\nA\r\n" + kSep + "\r\nB\r\nC\r\n");
  WriteData("(12)3.rec", Stored({1}));
  WriteData("(12)3.NUM", Stored({2}));
  WriteData("(12)3.MES", Stored({2}));
  EXPECT_THROW((void)viewer::LoadIndex(session_), dosfs::DosFault);
  viewer::RescanIndex(session_);
  EXPECT_EQ(session_.index.MsgStart, (std::vector<std::uint32_t>{0, 1, 81}));
  EXPECT_EQ(Data("(12)3.NUM"), Stored({2, 3}));
  EXPECT_EQ(Data("(12)3.MES"), Stored({2}));
}

// A read-only install still shows a file it has no index for (none yet, or a capture
// whose stamp is listed but whose index is gone): the scan is kept in memory, as a
// writable install would have it, and nothing is written.
TEST_F(LoadIndexTest, ReadOnlyInstallKeepsTheScanInMemory) {
  UseFile("MAIL.TXT", kTwoMessages + kSep + "\r\nThird\r\n");
  ASSERT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::Scanned);
  const viewer::MessageIndex expected = session_.index;
  for (const char* extension : {".rec", ".num", ".mes"})
    std::filesystem::remove(tree_.Root() / "zekdat" / (std::string("MAIL") + extension));
  for (const bool stampListed : {false, true}) {
    SCOPED_TRACE(stampListed ? "stamp listed, index gone" : "no index yet");
    WriteData("ORIGINAL.ZEK", stampListed ? StampOfFile() + "\r\n" : "");
    // Readable, not writable, for the ordinary user the load runs as.
    for (const auto& dir : {tree_.Root(), tree_.Root() / "zekdat"})
      std::filesystem::permissions(dir, std::filesystem::perms(0755));
    const std::vector<std::string> before = {Data("ORIGINAL.ZEK")};
    const int result = zek_test::RunUnprivileged([&] {
      viewer::IndexSource source;
      try {
        source = viewer::LoadIndex(session_);
      } catch (const dosfs::DosFault& fault) {
        if (fault.code() != dosfs::kFileNotFound) return 10;
        source = viewer::RescanIndex(session_);  // as the fault handler goes on
      }
      if (source != viewer::IndexSource::InMemory) return 1;
      const viewer::MessageIndex& index = session_.index;
      if (index.MessageCount != expected.MessageCount || index.MsgStart != expected.MsgStart ||
          index.MsgLineCount != expected.MsgLineCount || index.MsgState != expected.MsgState ||
          index.Partial)
        return 2;
      return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::vector<std::string>{Data("ORIGINAL.ZEK")}, before);
    EXPECT_FALSE(tree_.Has("zekdat/MAIL.rec"));
  }
}

}  // namespace
