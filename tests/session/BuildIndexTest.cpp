// The scan into messages: where each message starts and how many lines it has,
// whatever the file's line ends, read back line for line through the index; the
// index files' stored form; and the limits of what an index can count.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/datastore/LineReader.h"
#include "session/BuildIndex.h"
#include "session/LoadIndex.h"
#include "session/ReadMessage.h"
#include "tests/session/SessionFixture.h"

namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string bytes;
  std::vector<Lines> messages;
  std::vector<std::int64_t> starts;
};

const std::vector<SplitCase>& SplitCases() {
  static const std::vector<SplitCase> cases = {
      {"no separator: one message of every line",
       "one\r\ntwo\r\nthree\r\n",
       {{"one", "two", "three"}},
       {1}},
      {"a preamble, then one message",
       "Preamble\r\n" + kSep + "\r\nBody\r\n",
       {{"Preamble"}, {kSep, "Body"}},
       {1, 11}},
      {"a file that starts with a separator",
       kSep + "\r\na\r\n" + kSep + "\r\nb\r\n",
       {{kSep, "a"}, {kSep, "b"}},
       {1, 81}},
      {"a separator as the last line", "a\r\n" + kSep + "\r\n", {{"a"}, {kSep}}, {1, 4}},
      {"a last separator without its line end", "a\r\n" + kSep, {{"a"}, {kSep}}, {1, 4}},
      {"a last line without its line end", "a\r\nb", {{"a", "b"}}, {1}},
      {"two separators in a row make a message of one line",
       "x\r\n" + kSep + "\r\n" + kSep + "\r\ny\r\n",
       {{"x"}, {kSep}, {kSep, "y"}},
       {1, 4, 81}},
      {"74 or 76 signs, a trailing blank or a stray CR are text",
       "a\r\n" + std::string(74, '=') + "\r\n" + std::string(76, '=') + "\r\n" + kSep + " \r\n" +
           kSep + "\r\r\n",
       {{"a", std::string(74, '='), std::string(76, '='), kSep + " ", kSep + "\r"}},
       {1}},
      {"LF line ends",
       "a\n" + kSep + "\nb\n" + kSep + "\nc",
       {{"a"}, {kSep, "b"}, {kSep, "c"}},
       {1, 3, 81}},
      {"mixed line ends",
       "a\r\n" + kSep + "\nb\r\n" + kSep + "\r\nc\n",
       {{"a"}, {kSep, "b"}, {kSep, "c"}},
       {1, 4, 83}},
  };
  return cases;
}

class BuildIndexTest : public SessionTest {};

TEST_F(BuildIndexTest, SplitsAtSeparatorsAndReadsEachMessageBack) {
  for (const SplitCase& c : SplitCases()) {
    SCOPED_TRACE(c.name);
    UseFile("MAIL.TXT", c.bytes);
    viewer::BuildIndex(session_.state);
    std::vector<std::int64_t> lineCounts;
    for (const Lines& message : c.messages) lineCounts.push_back(std::ssize(message));
    EXPECT_EQ(Numbers(".rec"), c.starts);
    EXPECT_EQ(Numbers(".num"), lineCounts);
    EXPECT_EQ(Numbers(".mes"), std::vector<std::int64_t>{std::ssize(c.messages)});

    // The cases share a name and most likely a stamp: forget the stamps of the last ones.
    WriteData("ORIGINAL.ZEK", "");
    ASSERT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::Scanned);
    ASSERT_EQ(session_.index.MessageCount, std::ssize(c.messages));
    EXPECT_FALSE(session_.index.Partial);
    for (int n = 1; n <= session_.index.MessageCount; ++n) {
      session_.current.CurrentMsg = n;
      viewer::ReadMessage(session_);
      EXPECT_EQ(session_.current.LineCount, std::ssize(c.messages[n - 1])) << "message " << n;
      const Lines lines(session_.current.MsgLines.begin() + 1, session_.current.MsgLines.end());
      EXPECT_EQ(lines, c.messages[n - 1]) << "message " << n;
    }
  }
}

TEST_F(BuildIndexTest, WritesNumberLinesAndReportsEachNewMessage) {
  UseFile("MAIL.TXT", "Preamble\r\n" + kSep + "\r\nBody\r\n" + kSep + "\r\n");
  std::vector<int> shown;
  viewer::BuildIndex(session_.state, [&](int messages) { shown.push_back(messages); });
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Data("MAIL.rec"), " 1 \r\n 11 \r\n 94 \r\n");
  EXPECT_EQ(Data("MAIL.num"), " 1 \r\n 2 \r\n 1 \r\n");
  EXPECT_EQ(Data("MAIL.mes"), " 3 \r\n");
}

TEST_F(BuildIndexTest, EmptyFileIsOneMessageOfOneLineAndShowsTheNotice) {
  UseFile("EMPTY.TXT", "");
  ASSERT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::Scanned);
  EXPECT_EQ(Data("EMPTY.rec"), " 1 \r\n");
  EXPECT_EQ(Data("EMPTY.num"), " 1 \r\n");
  EXPECT_EQ(Data("EMPTY.mes"), " 1 \r\n");
  EXPECT_EQ(viewer::ReopenFirst(session_), viewer::AfterRead::EmptyFileNotice);
  // Unchanged, it is taken by its stamp the next time and still fits its index.
  EXPECT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::StampFound);
}

// Files of random pieces (separators and near-separators, text, empty lines, every
// kind of line end, none at the end): the index a scan writes always fits its file,
// so a rescan can never fault again, and the messages hold every line once, in order.
TEST_F(BuildIndexTest, EveryFileFitsTheIndexItsScanWrites) {
  const std::vector<std::string> pieces = {kSep, kSep + "=", "=",  "text", "",
                                           "\r", "\r\n",     "\n", "\r\n", "\n"};
  std::mt19937 random(8);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(1, 40);
  for (int file = 0; file < 100; ++file) {
    std::string bytes;
    for (int n = length(random); n > 0; --n) bytes += pieces[pick(random)];
    SCOPED_TRACE(testing::PrintToString(bytes));
    UseFile("MAIL.TXT", bytes);
    WriteData("ORIGINAL.ZEK", "");
    ASSERT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::Scanned);
    if (bytes.empty()) {
      EXPECT_EQ(viewer::ReopenFirst(session_), viewer::AfterRead::EmptyFileNotice);
      continue;
    }

    Lines all;
    datastore::LineReader reader(bytes);
    for (std::string line; reader.Next(line);) all.push_back(line);
    Lines read;
    for (int n = 1; n <= session_.index.MessageCount; ++n) {
      session_.current.CurrentMsg = n;
      viewer::ReadMessage(session_);
      if (n > 1) {
        EXPECT_EQ(session_.current.MsgLines[1], kSep);
      }
      read.insert(read.end(), session_.current.MsgLines.begin() + 1,
                  session_.current.MsgLines.end());
    }
    EXPECT_EQ(read, all);
  }
}

std::string Repeat(const std::string& line, int times) {
  std::string bytes;
  for (int n = 0; n < times; ++n) bytes += line;
  return bytes;
}

TEST_F(BuildIndexTest, FileOfMoreMessagesThanTheIndexCountsIsIndexedInPart) {
  // Every line a separator: as many messages as lines.
  UseFile("FULL.TXT", Repeat(kSep + "\r\n", viewer::kMaxMessages));
  ASSERT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::Scanned);
  EXPECT_EQ(session_.index.MessageCount, viewer::kMaxMessages);
  EXPECT_FALSE(session_.index.Partial);

  // Written in the same second, it would pass for FULL.TXT by its stamp.
  WriteData("ORIGINAL.ZEK", "");
  UseFile("OVER.TXT", Repeat(kSep + "\r\n", viewer::kMaxMessages + 2));
  ASSERT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::Scanned);
  EXPECT_EQ(Numbers(".mes"), std::vector<std::int64_t>{viewer::kMaxMessages});
  EXPECT_EQ(session_.index.MessageCount, viewer::kMaxMessages);
  EXPECT_EQ(session_.index.MsgStart[viewer::kMaxMessages], 1u + (viewer::kMaxMessages - 1) * 77u);
  EXPECT_EQ(session_.index.MsgLineCount[viewer::kMaxMessages], 1);
  EXPECT_TRUE(session_.index.Partial);
  // The part shown is the index's own: the next load takes it by the stamp, still partial.
  EXPECT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::StampFound);
  EXPECT_TRUE(session_.index.Partial);
}

TEST_F(BuildIndexTest, MessageOfMoreLinesThanACountHoldsGoesOnAsTheNextMessage) {
  UseFile("LONG.TXT", Repeat("x\r\n", viewer::kMaxMessageLines + 4) + kSep + "\r\nnext\r\n");
  ASSERT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::Scanned);
  EXPECT_EQ(Numbers(".num"), (std::vector<std::int64_t>{viewer::kMaxMessageLines, 4, 2}));
  EXPECT_EQ(Numbers(".rec"), (std::vector<std::int64_t>{1, viewer::kMaxMessageLines * 3 + 1,
                                                        (viewer::kMaxMessageLines + 4) * 3 + 1}));
  EXPECT_FALSE(session_.index.Partial);
  session_.current.CurrentMsg = 2;
  viewer::ReadMessage(session_);
  EXPECT_EQ(session_.current.MsgLines, (Lines{"", "x", "x", "x", "x"}));
}

}  // namespace
