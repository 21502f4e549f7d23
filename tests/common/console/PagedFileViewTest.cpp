// The shared paged viewer: the line index, the key table and drawn pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console/Keys.h"
#include "common/console/PagedFileView.h"
#include "tests/support/Install.h"
#include "tests/support/ScreenRows.h"

namespace {

using console::LineIndex;
using console::PageMove;
using console::ViewerKey;
using zek_test::InstallDir;
using namespace console::keys;

using zek_test::Padded;
using zek_test::RowText;

// A file in a fresh install's data directory, opened for reading.
struct OpenedFile {
  // Declared before file so that it is destroyed after it: the install outlasts the open file that
  // lies in it.
  InstallDir install;
  dosfs::File file;
  explicit OpenedFile(std::string_view bytes) {
    install.WriteData("list.txt", bytes);
    // Opened only once WriteData has made the file, so the member is assigned here. The upper-case
    // name has to find list.txt.
    file = dosfs::File(install.ProgramDir() + "zekdat\\LIST.TXT", dosfs::OpenMode::Read);
  }
};

TEST(BuildLineIndex, OffsetsFollowCrLfLineEnds) {
  // The 65,535 x's and the CR fill 64 KiB exactly. The LF is then byte 65,537 and "next" starts at
  // 65,538, the 64 * 1024 + 2 of the case below.
  const std::string longLine(64 * 1024 - 1,
                             'x');  // its CR ends the first read, its LF begins the next
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t maxLines;
    bool ok;
    // Byte positions of the line starts, counted from 1: in "ab\r\ncd" the second line starts at
    // 5. A final CR LF opens no further line, and in "c\r\r\n" the first CR is still text.
    LineIndex offsets;
  } cases[] = {
      {"empty file", "", 8, true, {}},
      {"one line", "abc\r\n", 8, true, {1}},
      {"empty lines count", "\r\n\r\nab\r\n", 8, true, {1, 3, 5}},
      {"last line without its end", "ab\r\ncd", 8, true, {1, 5}},
      {"a lone CR or LF stays in the line", "a\rb\nc\r\r\nd\r\n", 8, true, {1, 9}},
      {"CR LF split across reads", longLine + "\r\nnext\r\n", 8, true, {1, 64 * 1024 + 2}},
      {"exactly the allowed lines", "1\r\n2\r\n3\r\n", 3, true, {1, 4, 7}},
      {"one line more than allowed", "1\r\n2\r\n3\r\n", 2, false, {}},
      {"an unended last line counts", "1\r\n2\r\n3", 2, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenedFile opened(c.bytes);
    LineIndex index;
    EXPECT_EQ(console::BuildLineIndex(opened.file, c.maxLines, index), c.ok);
    if (c.ok) {
      EXPECT_EQ(index, c.offsets);
    }
  }
}

TEST(MovePage, FollowsTheKeyTable) {
  struct Case {
    ViewerKey key;
    // top is the line on row 1 of a 24-row page, so the last full page starts at lines - 23: 7 for
    // 30 lines, -15 for 8. PgDn may leave it below 1, while PgUp, Up and End give at least 1.
    int top, lines;
    PageMove expected;
  } cases[] = {
      {ViewerKey::PgDn, 1, 30, {25, true}},
      {ViewerKey::PgDn, 25, 30, {7, false}},  // T moves, the page stays
      {ViewerKey::PgDn, 1, 24, {1, false}},
      {ViewerKey::PgDn, 1, 25, {25, true}},
      {ViewerKey::PgDn, 1, 8, {-15, false}},
      {ViewerKey::PgUp, -15, 8, {1, true}},
      {ViewerKey::PgUp, 30, 60, {6, true}},
      {ViewerKey::PgUp, 1, 60, {1, true}},
      {ViewerKey::End, 1, 30, {7, true}},
      {ViewerKey::End, 1, 24, {1, true}},
      {ViewerKey::End, 5, 10, {1, false}},
      {ViewerKey::Home, 7, 30, {1, true}},
      {ViewerKey::Up, 1, 30, {1, false}},
      {ViewerKey::Up, 7, 30, {6, true}},
      {ViewerKey::Up, -13, 10, {1, true}},
      {ViewerKey::Down, 7, 30, {7, false}},
      {ViewerKey::Down, 6, 30, {7, true}},
      {ViewerKey::Down, 1, 10, {1, false}},
      {ViewerKey::Other, 7, 30, {7, false}},
      {ViewerKey::Esc, 7, 30, {7, false}},
  };
  for (const Case& c : cases) {
    const PageMove move = console::MovePage(c.key, c.top, c.lines);
    EXPECT_EQ(move.top, c.expected.top) << static_cast<int>(c.key) << " from " << c.top;
    EXPECT_EQ(move.redraw, c.expected.redraw) << static_cast<int>(c.key) << " from " << c.top;
  }
}

TEST(DecodeViewerKey, KnowsOnlyItsKeys) {
  struct Case {
    term::KeyPair key;
    // With false, Up and Down decode as Other. The letter 'H' has character code 72, the same
    // number as the Up arrow's PC scan code, so the two must be told apart by more than that
    // number.
    bool upDown;
    ViewerKey expected;
  } cases[] = {
      {kEsc, false, ViewerKey::Esc},        {kPgUp, false, ViewerKey::PgUp},
      {kPgDn, false, ViewerKey::PgDn},      {kHome, false, ViewerKey::Home},
      {kEnd, false, ViewerKey::End},        {kUp, false, ViewerKey::Other},
      {kDown, false, ViewerKey::Other},     {kUp, true, ViewerKey::Up},
      {kDown, true, ViewerKey::Down},       {{'H', 35}, true, ViewerKey::Other},
      {{'Q', 16}, false, ViewerKey::Other}, {{0, 59}, true, ViewerKey::Other},
  };
  for (const Case& c : cases)
    EXPECT_EQ(console::DecodeViewerKey(c.key, c.upDown), c.expected)
        << int{c.key.ascii} << "/" << int{c.key.scan};
}

class PagedViewTest : public ::testing::Test {
 protected:
  // Lines "line 1" .. "line n", each ended with CR LF.
  static std::string NumberedLines(int n) {
    std::string bytes;
    for (int i = 1; i <= n; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    return bytes;
  }

  // Runs the viewer on bytes with scripted keys (Esc ends every script).
  void View(std::string_view bytes, std::vector<term::KeyPair> keys, bool upDown) {
    // Has to stay open until RunPagedView returns: the index holds offsets, not text, so the lines
    // are read from this file.
    OpenedFile opened(bytes);
    LineIndex index;
    ASSERT_TRUE(console::BuildLineIndex(opened.file, 1000, index));
    term::HeadlessOptions options;
    for (const term::KeyPair& key : keys) options.keys.push_back({key, 0});
    console::StartHeadless(options);
    // Set between the start of the console and the viewer, which takes no colour argument: the
    // page is to come out in whatever colour is current.
    console::SetColor(11, 0);
    console::RunPagedView(opened.file, index, upDown);
  }

  void TearDown() override { console::End(); }

  // Rows 1-24 show lines first.. of the numbered file, blank past lineCount.
  static void ExpectPageFrom(int first, int lineCount) {
    for (int row = 1; row <= 24; ++row) {
      const int line = first + row - 1;
      const std::string expected = line <= lineCount ? "line " + std::to_string(line) : "";
      ASSERT_EQ(RowText(console::Screen(), row), Padded(expected)) << "row " << row;
    }
  }
};

TEST_F(PagedViewTest, UpAndDownMoveOneLineWhereAllowed) {
  // The top goes from 1 to 2, to 3 and back to 2.
  View(NumberedLines(30), {kDown, kDown, kUp}, true);
  ExpectPageFrom(2, 30);
}

TEST_F(PagedViewTest, DownAtTheLastFullPageChangesNothing) {
  View(NumberedLines(30), {kEnd, kDown}, true);
  ExpectPageFrom(7, 30);
}

TEST_F(PagedViewTest, PagesAreCutToEightyColumnsInTheCurrentColour) {
  const std::string wide(100, 'W');
  const std::string exact(80, 'E');
  // Rows 3 and 4 also show that neither long line runs on to another row, and "last" that a line
  // without CR LF is drawn.
  View("short\r\n" + wide + "\r\n" + exact + "\r\nlast", {kEsc}, false);
  EXPECT_EQ(RowText(console::Screen(), 1), Padded("short"));
  EXPECT_EQ(RowText(console::Screen(), 2), std::string(80, 'W'));
  EXPECT_EQ(RowText(console::Screen(), 3), exact);
  EXPECT_EQ(RowText(console::Screen(), 4), Padded("last"));
  EXPECT_EQ(RowText(console::Screen(), 5), Padded(""));
  // Blank cells count too: the page must colour rows 5 to 24 and the space after short lines, not
  // only its text.
  for (int row = 1; row <= 24; ++row)
    for (int col = 1; col <= 80; ++col)
      ASSERT_EQ(console::CellAt(row, col).attr, console::MakeAttr(11, 0)) << row << "," << col;
  EXPECT_FALSE(console::CursorVisible());
}

}  // namespace
