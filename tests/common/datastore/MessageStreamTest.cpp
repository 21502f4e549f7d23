// The message stream gives every message exactly the lines a seek to its start and a
// line reader would give, whatever the block size (a message longer than the block, a
// CR LF split between reads), in file order, skipping ahead, going back, and at the
// file's end; and the message's bytes as the file holds them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/datastore/LineReader.h"
#include "common/datastore/MessageStream.h"
#include "tests/support/TempDrive.h"

namespace {

struct Request {
  std::uint64_t start;
  int lines;
};

using Lines = std::vector<std::string>;

// What the viewer's single read gives: a seek, then a line reader.
std::optional<Lines> SeekAndRead(const std::string& path, Request request) {
  dosfs::File file(path, dosfs::OpenMode::Read);
  file.Seek(request.start);
  datastore::LineReader reader(file, 7);
  Lines lines(static_cast<std::size_t>(request.lines));
  for (std::string& line : lines)
    if (!reader.Next(line)) return std::nullopt;
  return lines;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<Request> requests;
};

// Messages of 2, 3 and 1 lines at 0, 8 and 23; the last has no line end.
const std::string kThree = "A1\r\nb1\r\nA2\r\nbb2\r\nccc2\r\nA3 no end";

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"in file order", kThree, {{0, 2}, {8, 3}, {23, 1}}},
      {"a message skipped", kThree, {{0, 2}, {23, 1}}},
      {"going back", kThree, {{23, 1}, {8, 3}, {0, 2}}},
      {"the same message twice", kThree, {{8, 3}, {8, 3}}},
      {"the file ends inside the last message", kThree, {{8, 3}, {23, 2}}},
      {"a start past the end", kThree, {{0, 1}, {400, 1}}},
      {"lone LF, lone CR, CR CR LF", "a\nb\rc\r\r\nd\r\n", {{0, 1}, {2, 2}, {9, 1}}},
      {"empty lines", "\r\n\r\n\r\nx", {{0, 2}, {4, 2}}},
      {"a line longer than every block",
       std::string(300, 'x') + "\r\n" + std::string(70, 'y') + "\r\nz\r\n",
       {{0, 2}, {374, 1}, {0, 3}}},
      {"an empty file", "", {{0, 1}, {0, 0}}},
  };
  return cases;
}

class MessageStreamTest : public zek_test::TempDriveTest {};

TEST_F(MessageStreamTest, GivesTheLinesOfASeekAndALineReader) {
  for (const Case& c : Cases()) {
    tree_.Write("MSGS.TXT", c.bytes);
    for (std::size_t block : {1u, 2u, 3u, 16u, 64u, 65536u}) {
      dosfs::File file(Dos("MSGS.TXT"), dosfs::OpenMode::Read);
      datastore::MessageStream stream(file, block);
      for (const Request& request : c.requests) {
        const std::optional<Lines> expected = SeekAndRead(Dos("MSGS.TXT"), request);
        const bool read = stream.Read(request.start, request.lines);
        const std::string where = std::string(c.name) + ", block " + std::to_string(block) +
                                  ", at " + std::to_string(request.start);
        ASSERT_EQ(read, expected.has_value()) << where;
        if (!read) {
          EXPECT_TRUE(stream.Lines().empty()) << where;
          continue;
        }
        EXPECT_EQ(Lines(stream.Lines().begin(), stream.Lines().end()), *expected) << where;
        EXPECT_EQ(stream.Bytes(), c.bytes.substr(request.start, stream.End() - request.start))
            << where;
      }
    }
  }
}

TEST_F(MessageStreamTest, EndIsWhereTheNextMessageBegins) {
  tree_.Write("MSGS.TXT", kThree);
  dosfs::File file(Dos("MSGS.TXT"), dosfs::OpenMode::Read);
  datastore::MessageStream stream(file, 3);
  ASSERT_TRUE(stream.Read(0, 2));
  EXPECT_EQ(stream.End(), 8u);
  ASSERT_TRUE(stream.Read(stream.End(), 3));
  EXPECT_EQ(stream.End(), 23u);
  ASSERT_TRUE(stream.Read(stream.End(), 1));
  EXPECT_EQ(stream.End(), kThree.size());
}

// The stream's starts count from the file's first byte wherever the file stood.
TEST_F(MessageStreamTest, FirstReadDoesNotTrustTheFilesPosition) {
  tree_.Write("MSGS.TXT", kThree);
  dosfs::File file(Dos("MSGS.TXT"), dosfs::OpenMode::Read);
  file.Seek(8);
  datastore::MessageStream stream(file);
  ASSERT_TRUE(stream.Read(0, 2));
  EXPECT_EQ(Lines(stream.Lines().begin(), stream.Lines().end()), (Lines{"A1", "b1"}));
}

}  // namespace
