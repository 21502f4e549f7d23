// An index fits its message file or is refused with the reason and the file it lies
// in; a full index may stop short of the file's end. The scan reads the file from its
// first byte and tells each new message's number.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/datastore/MessageIndex.h"
#include "tests/support/TempDrive.h"

namespace {

using datastore::IndexPart;

// Messages of 2 lines at 1 and 9; 17 bytes.
const std::string kTwo = "A1\r\nb1\r\nA2\r\nbb2\r\n";

struct Misfit {
  IndexPart part;
  const char* why;
};

struct Case {
  const char* name;
  std::string bytes;
  datastore::IndexNumbers numbers;
  std::optional<Misfit> misfit;  // none: the index fits and its first count entries are kept
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"fits", kTwo, {{2}, {1, 9}, {2, 2}}, std::nullopt},
      {"entries past the count are no harm", kTwo, {{1}, {1, 40}, {4, 0}}, std::nullopt},
      {"an empty file as one message of one line", "", {{1}, {1}, {1}}, std::nullopt},
      {"no count",
       kTwo,
       {{}, {1, 9}, {2, 2}},
       Misfit{IndexPart::Count, "no message count from 1 to 32767"}},
      {"a count of 0",
       kTwo,
       {{0}, {1, 9}, {2, 2}},
       Misfit{IndexPart::Count, "no message count from 1 to 32767"}},
      {"a count past what an index holds",
       kTwo,
       {{32768}, {1, 9}, {2, 2}},
       Misfit{IndexPart::Count, "no message count from 1 to 32767"}},
      {"fewer positions",
       kTwo,
       {{2}, {1}, {2, 2}},
       Misfit{IndexPart::Starts, "fewer positions than messages"}},
      {"fewer line counts",
       kTwo,
       {{2}, {1, 9}, {4}},
       Misfit{IndexPart::LineCounts, "fewer line counts than messages"}},
      {"position 0",
       kTwo,
       {{2}, {0, 9}, {2, 2}},
       Misfit{IndexPart::Starts, "a position outside the file or out of order"}},
      {"positions out of order",
       kTwo,
       {{2}, {9, 1}, {2, 2}},
       Misfit{IndexPart::Starts, "a position outside the file or out of order"}},
      {"a position past the end",
       kTwo,
       {{2}, {1, 18}, {2, 2}},
       Misfit{IndexPart::Starts, "a position outside the file or out of order"}},
      {"an empty file's message past byte 1",
       "",
       {{1}, {2}, {1}},
       Misfit{IndexPart::Starts, "a position outside the file or out of order"}},
      {"a line count of 0",
       kTwo,
       {{2}, {1, 9}, {0, 2}},
       Misfit{IndexPart::LineCounts, "a line count not from 1 to 32767"}},
      {"a line count past what a message holds",
       kTwo,
       {{2}, {1, 9}, {2, 32768}},
       Misfit{IndexPart::LineCounts, "a line count not from 1 to 32767"}},
      {"the last message past the end",
       kTwo,
       {{2}, {1, 9}, {2, 3}},
       Misfit{IndexPart::MessageFile, "the file ends inside its last message"}},
      {"text after the last message",
       kTwo,
       {{2}, {1, 9}, {2, 1}},
       Misfit{IndexPart::MessageFile, "text after the last message"}},
      {"an empty file as two lines",
       "",
       {{1}, {1}, {2}},
       Misfit{IndexPart::MessageFile, "an empty file holds one message of one line"}},
  };
  return cases;
}

class MessageIndexTest : public zek_test::TempDriveTest {};

TEST_F(MessageIndexTest, IndexFitsOrNamesWhereAndWhyNot) {
  for (const Case& c : Cases()) {
    tree_.Write("MSGS.TXT", c.bytes);
    dosfs::File text(Dos("MSGS.TXT"), dosfs::OpenMode::Read);
    datastore::IndexLists lists;
    const auto misfit = datastore::FitIndex(c.numbers, text, c.bytes.size(), lists);
    ASSERT_EQ(misfit.has_value(), c.misfit.has_value()) << c.name;
    if (misfit) {
      EXPECT_EQ(misfit->part, c.misfit->part) << c.name;
      EXPECT_EQ(misfit->why, c.misfit->why) << c.name;
      EXPECT_TRUE(lists.starts.empty()) << c.name;
      continue;
    }
    const auto count = static_cast<std::size_t>(c.numbers.count[0]);
    EXPECT_EQ(std::vector<std::int64_t>(lists.starts.begin(), lists.starts.end()),
              std::vector<std::int64_t>(c.numbers.starts.begin(), c.numbers.starts.begin() + count))
        << c.name;
    EXPECT_EQ(std::vector<std::int64_t>(lists.lineCounts.begin(), lists.lineCounts.end()),
              std::vector<std::int64_t>(c.numbers.lineCounts.begin(),
                                        c.numbers.lineCounts.begin() + count))
        << c.name;
    EXPECT_FALSE(lists.partial) << c.name;
  }
}

// A full index of one-line messages stops a line short of the file: it fits, partial;
// one message fewer and the same text is text after the last message.
TEST_F(MessageIndexTest, OnlyAFullIndexMayStopShortOfTheEnd) {
  std::string bytes;
  datastore::IndexNumbers numbers{{datastore::kMostMessages}, {}, {}};
  for (int n = 0; n <= datastore::kMostMessages; ++n) {
    numbers.starts.push_back(3 * n + 1);
    numbers.lineCounts.push_back(1);
    bytes += "x\r\n";
  }
  tree_.Write("FULL.TXT", bytes);
  dosfs::File text(Dos("FULL.TXT"), dosfs::OpenMode::Read);
  datastore::IndexLists lists;
  ASSERT_FALSE(datastore::FitIndex(numbers, text, bytes.size(), lists));
  EXPECT_EQ(lists.starts.size(), std::size_t{datastore::kMostMessages});
  EXPECT_TRUE(lists.partial);

  numbers.count = {datastore::kMostMessages - 1};
  const auto misfit = datastore::FitIndex(numbers, text, bytes.size(), lists);
  ASSERT_TRUE(misfit);
  EXPECT_EQ(misfit->why, "text after the last message");
}

TEST_F(MessageIndexTest, ScanReadsFromTheFirstByteAndTellsEachNewMessage) {
  const std::string separator(75, '=');
  tree_.Write("MSGS.TXT", "one\r\n" + separator + "\r\ntwo\r\n" + separator + "\nthree");
  dosfs::File text(Dos("MSGS.TXT"), dosfs::OpenMode::Read);
  text.Seek(9);
  std::vector<int> told;
  const datastore::IndexLists lists =
      datastore::ScanSeparators(text, [&told](int messages) { told.push_back(messages); });
  EXPECT_EQ(lists.starts, (std::vector<std::uint32_t>{1, 6, 88}));
  EXPECT_EQ(lists.lineCounts, (std::vector<std::int32_t>{1, 2, 2}));
  EXPECT_FALSE(lists.partial);
  EXPECT_EQ(told, (std::vector<int>{1, 2, 3}));
}

}  // namespace
