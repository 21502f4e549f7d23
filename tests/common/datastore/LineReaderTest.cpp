// The line reader: line ends, line start offsets, and the same lines whatever the
// buffer size, so a CR LF split between two reads is still one line end; copied or
// seen in place alike.
#include <gtest/gtest.h>

#include <vector>

#include "common/datastore/LineReader.h"
#include "tests/support/TempDrive.h"

namespace {

// Both sides of the comparison take this form: ReadAll builds one Line for each line the reader
// returns, and the tests compare whole vectors, so a wrong text, offset or line-end flag fails the
// same check. The defaulted operator compares all three fields.
struct Line {
  std::string text;
  std::uint64_t start;
  bool crLf;  // ended with CR LF
  bool operator==(const Line&) const = default;
};

// GoogleTest finds this operator when a comparison fails. PrintToString quotes and escapes the
// text, so a stray CR or NUL shows in the message.
std::ostream& operator<<(std::ostream& out, const Line& line) {
  return out << '[' << line.start << ':' << testing::PrintToString(line.text)
             << (line.crLf ? " CR LF" : "") << ']';
}

enum class Way { Copies, Views };

std::vector<Line> ReadAll(datastore::LineReader& reader, Way way) {
  std::vector<Line> lines;
  std::string text;
  std::string_view view;
  while (way == Way::Copies ? reader.Next(text) : reader.NextView(view)) {
    // Copying the view gives each collected Line its own bytes, which the next read cannot change.
    if (way == Way::Views) text = view;
    lines.push_back({text, reader.LineStart(), reader.EndedWithCrLf()});
  }
  return lines;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<Line> lines;
};

const std::vector<Case>& Cases() {
  // Starts count line-end bytes too: in "a\nb\r\nc" the b starts at 2 and, after one letter and CR
  // LF, the c at 5.
  static const std::vector<Case> cases = {
      {"empty", "", {}},
      {"one line with CR LF", "abc\r\n", {{"abc", 0, true}}},
      {"last line without end", "abc\r\nde", {{"abc", 0, true}, {"de", 5, false}}},
      {"empty lines kept", "\r\n\r\nx\r\n", {{"", 0, true}, {"", 2, true}, {"x", 4, true}}},
      {"lone LF ends a line", "a\nb\r\nc", {{"a", 0, false}, {"b", 2, true}, {"c", 5, false}}},
      {"lone CR stays in the line", "a\rb\r\nc\r", {{"a\rb", 0, true}, {"c\r", 5, false}}},
      {"CR CR LF keeps one CR", "a\r\r\nb", {{"a\r", 0, true}, {"b", 4, false}}},
      {"NUL and high bytes are text",
       std::string("\0\xff\r\n", 4),
       {{std::string("\0\xff", 2), 0, true}}},
  };
  return cases;
}

TEST(LineReader, SplitsBytesInMemory) {
  for (const Case& c : Cases()) {
    for (Way way : {Way::Copies, Way::Views}) {
      datastore::LineReader reader(c.bytes);
      EXPECT_EQ(ReadAll(reader, way), c.lines) << c.name;
      EXPECT_EQ(reader.Offset(), c.bytes.size()) << c.name;
    }
  }
}

class LineReaderFile : public zek_test::TempDriveTest {};

TEST_F(LineReaderFile, SameLinesForEveryBufferSize) {
  for (const Case& c : Cases()) {
    tree_.Write("LINES.TXT", c.bytes);
    // With one byte per read, a CR and its LF come from different reads; 4096 holds each of these
    // inputs whole.
    for (std::size_t bufferSize : {1u, 2u, 3u, 4096u}) {
      for (Way way : {Way::Copies, Way::Views}) {
        // Each pass opens the file anew, because the pass before read it to its end.
        dosfs::File file(Dos("LINES.TXT"), dosfs::OpenMode::Read);
        datastore::LineReader reader(file, bufferSize);
        EXPECT_EQ(ReadAll(reader, way), c.lines) << c.name << ", buffer " << bufferSize;
        EXPECT_EQ(reader.Offset(), c.bytes.size()) << c.name << ", buffer " << bufferSize;
      }
    }
  }
}

TEST_F(LineReaderFile, OffsetsCountFromWhereReadingBegan) {
  tree_.Write("LINES.TXT", "skip\r\nfirst\r\nsecond\r\n");
  dosfs::File file(Dos("LINES.TXT"), dosfs::OpenMode::Read);
  // Six bytes are "skip" and its CR LF. The offsets then restart: "first" is at 0, not 6, and
  // "second" at 5 + 2 = 7.
  file.Seek(6);
  datastore::LineReader reader(file, 4);
  EXPECT_EQ(ReadAll(reader, Way::Views),
            (std::vector<Line>{{"first", 0, true}, {"second", 7, true}}));
}

}  // namespace
