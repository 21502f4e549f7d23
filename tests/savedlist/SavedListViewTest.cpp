// zekvsave driven headless: the notice row, paging through the saved headers,
// and the setup message and error screen with their bells and pauses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/console/Keys.h"
#include "common/console/console.h"
#include "savedlist/SavedListView.h"
#include "tests/support/Install.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/StuckJournal.h"

namespace {

using zek_test::InstallDir;
using namespace console::keys;

// 22 characters; with one blank after it, it fills columns 58 to 80 of the notice row.
const std::string kKeyHint = "Pgdn/Pgup/Esc/Home/End";

using zek_test::Padded;
using zek_test::RowText;

// Line i of the saved list: each message an empty line and 7 header lines.
std::string SavedLine(int i) {
  const int message = (i - 1) / 8 + 1;
  const int inMessage = (i - 1) % 8;
  if (inMessage == 0) return "";
  return "message " + std::to_string(message) + " header " + std::to_string(inMessage);
}

// Takes lines, not messages, so that a test can also make a list that does not end with a whole
// message.
std::string SavedList(int lines) {
  std::string bytes;
  for (int i = 1; i <= lines; ++i) bytes += SavedLine(i) + "\r\n";
  return bytes;
}

std::string CountFile(int n) {
  return " " + std::to_string(n) + " \r\n";
}

// The bells rung, and the ticks of the console's clock that passed while the view ran. The ticks
// show the pause after a message.
struct Outcome {
  int bells = 0;
  std::uint64_t ticks = 0;
};

class SavedListViewTest : public ::testing::Test {
 protected:
  // Keeps the two files in agreement: a count of 4 goes with 32 lines. Tests of a mismatch write
  // the files themselves.
  void SaveMessages(int count) {
    install_.WriteData("$zeksave.$$$", SavedList(8 * count));
    install_.WriteData("$zeksave.con", CountFile(count));
  }

  // Feeds the keys to a headless console and returns when the view does. The console is left open
  // so that the caller can read the final screen; a test that views again calls console::End
  // first. An empty programDir stands for the fixture's own install.
  Outcome View(std::vector<term::KeyPair> keys, std::string programDir = "") {
    term::HeadlessOptions options;
    for (const term::KeyPair& key : keys) options.keys.push_back({key, 0});
    console::StartHeadless(options, &record_);
    const std::uint64_t start = console::TickCount();
    savedlist::ViewSavedList(programDir.empty() ? install_.ProgramDir() : programDir);
    return {record_.bells, console::TickCount() - start};
  }

  // Closes the console even when an ASSERT has left the test early. It also runs after tests that
  // have already ended their last console themselves.
  void TearDown() override { console::End(); }

  static void ExpectPageFrom(int first, int lineCount) {
    for (int row = 1; row <= 24; ++row) {
      const int line = first + row - 1;
      ASSERT_EQ(RowText(console::Screen(), row), Padded(line <= lineCount ? SavedLine(line) : ""))
          << "row " << row << " should show line " << line;
    }
  }

  static void ExpectErrorScreen() {
    EXPECT_EQ(RowText(console::Screen(), 5),
              Padded("    You MUST run the 'SETUPZEK' program first!"));
    EXPECT_EQ(RowText(console::Screen(), 6), Padded("Or try Saving a message and try again."));
    EXPECT_EQ(RowText(console::Screen(), 8),
              Padded("If the same error occurs then please run 'SETUPZEK'."));
  }

  InstallDir install_;
  // The console is given this object's address, so it is a member and outlives the console closed
  // in TearDown.
  term::HeadlessRecord record_;
};

TEST_F(SavedListViewTest, NoticeRowCarriesTheCountAndTheKeyHint) {
  SaveMessages(4);
  View({kEsc});
  const std::string row = RowText(console::Screen(), 25);
  // The row adds up to 80: 44 columns of text with a one-digit count, 13 blanks, the 22 of the
  // hint and a last blank.
  EXPECT_EQ(row.substr(0, 44), " ZEKVSAVE.EXE  Saved this session 4 messages");
  EXPECT_EQ(row.substr(44, 13), std::string(13, ' '));
  EXPECT_EQ(row.substr(57), kKeyHint + " ");
  for (int col = 1; col <= 80; ++col)
    ASSERT_EQ(console::CellAt(25, col).attr, console::MakeAttr(11, 1)) << "column " << col;
  // The first and last cells of the list's area show that the notice colours stop at row 25.
  EXPECT_EQ(console::CellAt(1, 1).attr, console::MakeAttr(11, 0));
  EXPECT_EQ(console::CellAt(24, 80).attr, console::MakeAttr(11, 0));
}

TEST_F(SavedListViewTest, PagesThroughTheSavedHeaders) {
  struct Case {
    const char* name;
    int messages;
    std::vector<term::KeyPair> keys;
    int firstShown;
  } cases[] = {
      {"one message at start", 1, {}, 1},
      {"one message, PgDn", 1, {kPgDn}, 1},
      {"one message, End", 1, {kEnd}, 1},
      {"one message, PgUp", 1, {kPgUp}, 1},
      {"four messages, PgDn", 4, {kPgDn}, 25},
      {"four messages, End", 4, {kEnd}, 9},
      {"second PgDn keeps the page", 4, {kPgDn, kPgDn}, 25},
      {"PgUp after PgDn", 4, {kPgDn, kPgUp}, 1},
      {"Home after End", 4, {kEnd, kHome}, 1},
      {"other keys are ignored", 4, {kPgDn, {'x', 45}, kUp}, 25},
      {"Esc leaves", 4, {kEsc, kPgDn}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveMessages(c.messages);
    const Outcome run = View(c.keys);
    ExpectPageFrom(c.firstShown, 8 * c.messages);
    EXPECT_EQ(run.bells, 0);
    console::End();
  }
}

// The colour of the error text tells how far the view had come. Missing files and counts that
// cannot be read fail in the notice colours. A count of zero or below is read as a number and
// fails later, in the working colours. 40000 is refused because a signed 16-bit number ends at
// 32767.
TEST_F(SavedListViewTest, FailuresShowTheErrorScreen) {
  const std::uint8_t noticeColours = console::MakeAttr(11, 1);
  const std::uint8_t workingColours = console::MakeAttr(2 + 16, 0);
  struct Case {
    const char* name;
    const char* list;   // nullptr: no "$zeksave.$$$"
    const char* count;  // nullptr: no "$zeksave.con"
    std::uint8_t attr;  // the colours in force when it failed
  } cases[] = {
      {"nothing saved yet", nullptr, nullptr, noticeColours},
      {"count missing", "\r\nheader\r\n", nullptr, noticeColours},
      {"list missing", nullptr, " 1 \r\n", noticeColours},
      {"count without a number", "\r\nheader\r\n", "Begin\r\n", noticeColours},
      {"count beyond 16 bits", "\r\nheader\r\n", " 40000 \r\n", noticeColours},
      {"count of zero", "", " 0 \r\n", workingColours},
      {"negative count", "", "-1 \r\n", workingColours},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new install for each case, so that no file written for an earlier one is found.
    InstallDir install;
    if (c.list) install.WriteData("$zeksave.$$$", c.list);
    if (c.count) install.WriteData("$zeksave.con", c.count);
    const Outcome run = View({}, install.ProgramDir());
    ExpectErrorScreen();
    // Column 5 holds the first letter of the message, after its four blanks.
    EXPECT_EQ(console::CellAt(5, 5).attr, c.attr);
    EXPECT_EQ(run.bells, 3);
    EXPECT_GE(run.ticks, 72u);
    // Clears the bells so that the next case's three are its own.
    record_ = {};
    console::End();
  }
}

// A count of 1 allows 8 lines; the ninth is one too many. The notice row must then carry its text
// without a count.
TEST_F(SavedListViewTest, ListLongerThanItsCountShowsTheErrorScreen) {
  install_.WriteData("$zeksave.$$$", SavedList(9));
  install_.WriteData("$zeksave.con", CountFile(1));
  const Outcome run = View({kPgDn});
  ExpectErrorScreen();
  EXPECT_EQ(run.bells, 3);
  EXPECT_EQ(RowText(console::Screen(), 25).substr(0, 40),
            Padded(" ZEKVSAVE.EXE  Saved-this-session list", 40));
}

// The program directory has to end in a backslash. Without it the saved files, though present, are
// not found, and the view ends in the error screen.
TEST_F(SavedListViewTest, ProgramDirWithoutItsBackslashFindsNothing) {
  SaveMessages(1);
  std::string dir = install_.ProgramDir();
  dir.pop_back();
  View({}, dir);
  ExpectErrorScreen();
}

TEST_F(SavedListViewTest, ChangeLeftThatCannotBeUndoneIsToldBeforeTheList) {
  // The notice's bells and pause come first; the list then covers it.
  SaveMessages(2);
  // The returned path is what keeps the journal from being undone; removing it below lets the next
  // start finish the job.
  const std::filesystem::path blocked = zek_test::WriteStuckJournal(install_.DataHost());
  const Outcome run = View({kEsc});
  EXPECT_EQ(run.bells, 3);
  EXPECT_GE(run.ticks, 72u);
  ExpectPageFrom(1, 16);
  console::End();

  std::filesystem::remove(blocked);
  record_ = {};
  // With the obstacle gone the second view recovers silently: no bells, and the journal file is
  // deleted.
  EXPECT_EQ(View({kEsc}).bells, 0);
  EXPECT_FALSE(std::filesystem::exists(install_.DataHost() / "zekjrnl.dat"));
}

// The text that stands for a path never set is passed as the program directory. The saved message
// must not be shown, and unlike on the error screen row 6 stays blank, as the advice to save a
// message and try again does not apply.
TEST_F(SavedListViewTest, UnsetInstallPathShowsTheSetupMessage) {
  SaveMessages(1);
  const Outcome run = View({}, std::string(savedlist::kNotSetUpText));
  EXPECT_EQ(RowText(console::Screen(), 5),
            Padded("    You MUST run the 'SETUPZEK' program first!"));
  EXPECT_EQ(console::CellAt(5, 5).attr, console::MakeAttr(11, 1));
  EXPECT_EQ(RowText(console::Screen(), 1), Padded(""));
  EXPECT_EQ(RowText(console::Screen(), 6), Padded(""));
  EXPECT_EQ(RowText(console::Screen(), 25).substr(0, 38), " ZEKVSAVE.EXE  Saved-this-session list");
  EXPECT_EQ(RowText(console::Screen(), 25).substr(57, 22), kKeyHint);
  EXPECT_EQ(run.bells, 3);
  EXPECT_GE(run.ticks, 72u);
}

// The 124-character line loses its end instead of wrapping, so the next line still stands on row
// 3. The list has three lines where a count of 1 allows eight, which is accepted without an error.
TEST_F(SavedListViewTest, LongHeaderLinesAreCutAtColumn80) {
  const std::string wide = "BBS " + std::string(120, '#');
  install_.WriteData("$zeksave.$$$", "\r\n" + wide + "\r\nnext line\r\n");
  install_.WriteData("$zeksave.con", CountFile(1));
  View({kEsc});
  EXPECT_EQ(RowText(console::Screen(), 1), Padded(""));
  EXPECT_EQ(RowText(console::Screen(), 2), wide.substr(0, 80));
  EXPECT_EQ(RowText(console::Screen(), 3), Padded("next line"));
  EXPECT_EQ(RowText(console::Screen(), 4), Padded(""));
}

}  // namespace
