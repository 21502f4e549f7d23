// The session dialogs driven headless over a temporary drive: the files the
// name question writes, the help image shown until a key, the closing screen,
// and the conference files the erase question deletes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/dialogs/SessionDialogs.h"
#include "tests/common/dialogs/DialogRun.h"
#include "tests/support/GoldenScreen.h"
#include "tests/support/TempDrive.h"

namespace {

using namespace dialogs_test;
using Keys = std::vector<term::KeyPair>;

// Plays scripted keys into the dialogs on a headless console and checks the files they leave and
// the cells they draw. A test prepares the drive, queues its keys with StartWithKeys and then
// calls the dialog, which returns once it has been answered. What a dialog shows while it waits
// may be gone by then, so those screens are caught during the call through the console's tick
// handler, by PollSnapshot or by WatchForMessage. The erase tests add a populated data directory
// on top of the same fixture.
const std::string kField(1, static_cast<char>(254));

class SessionDialogsTest : public ::testing::Test {
 protected:
  // Runs even when a fatal assertion has cut the test short, so no console session reaches the
  // next test. Tests that loop over cases have already ended their last session by then, so End
  // has to accept a second call.
  void TearDown() override { console::End(); }
  zek_test::TempDrive drive_;
};

// ---- AskFirstName -----------------------------------------------------------

TEST_F(SessionDialogsTest, AskFirstNameWritesTheProperCasedName) {
  // Each case needs its own console session, because the key queue is handed over when the console
  // starts.
  struct Case {
    Keys keys;
    std::string line;
  };
  const Case cases[] = {
      {Typed("ann lee iii", {kEnter}), "Ann Lee III"},
      {Typed("bob", {kEnter}), "Bob"},
      {Typed("abcdefghijklmnop", {kEnter}), "Abcdefghijklmno"},  // 15 characters kept
      {Typed("xo", {kBackspace, kEnter}), "X"},
      {Keys{kEnter, Char('j'), Char('o'), kEnter}, "Jo"},  // Enter on an empty field waits
  };
  for (const Case& c : cases) {
    // Old content is put back before each case, so a match below shows that this run replaced the
    // line.
    drive_.Write("zekview.dat", "Old\r\n");
    StartWithKeys(c.keys);
    dialogs::AskFirstName();
    // The whole file is compared: the name must replace the old line, not follow it, and end in CR
    // LF.
    EXPECT_EQ(drive_.Read("zekview.dat"), c.line + "\r\n");
    EXPECT_EQ(drive_.Read("online.dat"), "NO\r\n");
    console::End();
  }
}

// Esc drops a name that is already typed. The drive is new for each test, so the missing
// online.dat shows that this call did not create it.
TEST_F(SessionDialogsTest, AskFirstNameWithEscWritesNothing) {
  drive_.Write("zekview.dat", "Old\r\n");
  StartWithKeys(Typed("bob", {kEsc}));
  dialogs::AskFirstName();
  EXPECT_EQ(drive_.Read("zekview.dat"), "Old\r\n");
  EXPECT_FALSE(drive_.Has("online.dat"));
}

TEST_F(SessionDialogsTest, AskFirstNameScreen) {
  StartWithKeys({kEsc});
  FillWithPattern();
  // Window and colours are set before the call because the dialog is expected to draw with
  // whatever its caller has in force.
  console::SetTextWindow(1, 24);
  console::SetColor(14, 1);
  PollSnapshot snapshot;
  dialogs::AskFirstName();
  const term::ScreenModel& shown = snapshot.Screen();

  // In the caller's colours (yellow on blue); row 25 lies outside the text window and stays.
  EXPECT_TRUE(zek_test::MatchesGoldenScreen(shown, {1, 1, 24, 80}));
  EXPECT_EQ(CellOf(shown, 25, 1), CellOf(console::Screen(), 25, 1));
  // Row 25 starts at cell 24 * 80 = 1920, and 1920 % 26 = 22, so the pattern has a 'W' there. This
  // check would catch the live screen and the snapshot having changed alike.
  EXPECT_EQ(CellOf(shown, 25, 1).ch, 'A' + 24 * 80 % 26);
}

// ---- ShowHelp ---------------------------------------------------------------

std::string TextScreenImage(const std::vector<term::Cell>& cells) {
  // Seven header bytes stand before the cells. The string is built from a list of characters
  // because some of them are zero, and a plain C literal would end at the first of those.
  std::string bytes{static_cast<char>(0xFD), '\x00', '\xB8', '\x00', '\x00', '\xA0', '\x0F'};
  for (const term::Cell& cell : cells) {
    // Two bytes per cell, character first, in the order of the screen's cell array.
    bytes += static_cast<char>(cell.ch);
    bytes += static_cast<char>(cell.attr);
  }
  return bytes;
}

TEST_F(SessionDialogsTest, ShowHelpShowsTheImageUntilAKey) {
  std::vector<term::Cell> cells;
  // Characters repeat every 200 cells and attributes every 128, so a pair comes back only after
  // 3200 cells. On a screen of 25 by 80 no two cells are alike, and a shifted image cannot pass.
  for (int i = 0; i < term::kCells; ++i)
    cells.push_back({static_cast<std::uint8_t>(i % 200 + 32), static_cast<std::uint8_t>(i % 128)});
  drive_.Write("zekhelp.001", TextScreenImage(cells));

  // The 'q' is there to end the help; the 'z' must still be waiting afterwards.
  StartWithKeys({Char('q'), Char('z')});
  // Starting in graphics mode makes the later check mean something: ShowHelp itself has to return
  // to text mode.
  console::SetGraphicsMode();
  PollSnapshot snapshot;
  dialogs::ShowHelp();
  EXPECT_FALSE(console::InGraphicsMode());
  for (int i = 0; i < term::kCells; ++i)
    ASSERT_EQ(snapshot.Screen().cells[static_cast<std::size_t>(i)],
              cells[static_cast<std::size_t>(i)])
        << "cell " << i;
  EXPECT_EQ(console::WaitKeyPair().ascii, 'z');  // one key ended the help
}

TEST_F(SessionDialogsTest, ShowHelpWithoutItsImageRaisesFileNotFound) {
  StartWithKeys({});
  try {
    dialogs::ShowHelp();
    // FAIL records the failure and returns from the test; it is not caught by the handler below.
    FAIL() << "no fault raised";
  } catch (const dosfs::DosFault& fault) {
    EXPECT_EQ(fault.code(), dosfs::kFileNotFound);
  }
}

// ---- SessionEndedScreen -----------------------------------------------------

// Whether the ended message was seen on row 13 in light grey on blue, with
// every other row already closed.
bool& MessageSeen() {
  // The tick handler is a free function with no object to write to, so its finding is kept in a
  // static. The value outlasts a test, which is why it must be cleared before the handler is
  // installed.
  static bool seen = false;
  return seen;
}

// Runs on every tick and leaves at the first cell that does not fit. It sets the flag but never
// clears it, so one matching moment during the closing animation is enough.
void WatchForMessage(std::uint64_t) {
  const term::ScreenModel& model = console::Screen();
  const std::string message =
      "************************* THIS SESSION HAS ENDED *************************";
  // The message is 74 characters long and starts at column 3, so it ends at column 76.
  if (RowBytes(model, 13, 3, 74) != message) return;
  for (int col = 3; col <= 76; ++col)
    if (CellOf(model, 13, col).attr != console::MakeAttr(7, 1)) return;
  for (int row = 1; row <= term::kRows; ++row)
    for (int col = 1; col <= term::kCols; ++col) {
      // The ends of row 13, columns 1 and 2 and 77 to 80, are not part of the message and must be
      // closed like the other rows.
      const bool messageCell = row == 13 && col >= 3 && col <= 76;
      if (!messageCell && CellOf(model, row, col) != term::Cell{219, 8}) return;
    }
  MessageSeen() = true;
}

TEST_F(SessionDialogsTest, SessionEndedScreenShowsTheMessageAndEndsAllDarkGrey) {
  StartWithKeys({});
  FillWithPattern();
  // A narrow text window of the caller must not make the message row scroll.
  console::SetTextWindow(5, 13);
  MessageSeen() = false;
  console::SetTickHandler(&WatchForMessage);
  dialogs::SessionEndedScreen();
  // The handler is removed before the checks, so the flag can only come from the call itself.
  console::SetTickHandler(nullptr);

  EXPECT_TRUE(MessageSeen());
  for (int i = 0; i < term::kCells; ++i)
    ASSERT_EQ(console::Screen().cells[static_cast<std::size_t>(i)], (term::Cell{219, 8}))
        << "cell " << i;
}

// ---- AskEraseConferences ----------------------------------------------------

class AskEraseConferencesTest : public SessionDialogsTest {
 protected:
  // Called by the framework, and again by hand for each case of the first test to bring back what
  // the previous case erased, so it has to work on a drive that is already filled.
  void SetUp() override {
    drive_.MakeDir("zekdat/(SUB)");
    // Besides files that start with "(", there are names that must survive: one with the
    // parenthesis further in, two without any, and a directory with a file inside it.
    for (const char* name :
         {"(01)1.txt", "(01)1.rec", "(01)1.NUM", "(01)1.MES", "(12)345.txt", "(ZEKCON).ZIP",
          "CONFDATE.DAT", "zekview.pic", "a(1).txt", "(SUB)/(inner).txt"})
      drive_.Write(fs::path("zekdat") / name, "x");
    drive_.Write("(keep).txt", "x");
  }
};

const std::set<std::string> kAllData{"(01)1.txt",   "(01)1.rec",    "(01)1.NUM",    "(01)1.MES",
                                     "(12)345.txt", "(ZEKCON).ZIP", "CONFDATE.DAT", "zekview.pic",
                                     "a(1).txt",    "(SUB)"};
// A file goes when its name starts with "(", whatever its extension. The directory "(SUB)" starts
// the same way but stays.
const std::set<std::string> kAfterErase{"CONFDATE.DAT", "zekview.pic", "a(1).txt", "(SUB)"};

TEST_F(AskEraseConferencesTest, DeletesExactlyTheParenthesisFilesOnYes) {
  struct Case {
    Keys keys;
    bool erased;
  };
  const Case cases[] = {
      {{Char('Y'), kEnter}, true},
      {{Char('y'), kEnter}, true},
      {{kEnter, kEnter, Char('y'), kEnter}, true},  // Enter on the empty field waits
      {{Char('N'), kEnter}, false},
      {{Char('x'), kEnter}, false},
      {{kEsc}, false},
      {{kEnter, kEsc}, false},
  };
  for (const Case& c : cases) {
    SetUp();
    // A case answered with yes leaves \ZEKDAT current, so each case starts again from the root;
    // otherwise the "\" expected after a no would fail.
    dosfs::ChangeDir("C:\\");
    StartWithKeys(c.keys);
    std::string result = "Continue";
    dialogs::AskEraseConferences("Ann", result);
    EXPECT_EQ(drive_.Names("zekdat"), c.erased ? kAfterErase : kAllData);
    EXPECT_EQ(result, c.erased ? "Start Over" : "Continue");
    // Only an accepted erase changes the current directory, and it does not change it back.
    EXPECT_EQ(dosfs::CurrentDir(), c.erased ? "\\ZEKDAT" : "\\");
    EXPECT_TRUE(drive_.Has("(keep).txt"));
    EXPECT_TRUE(drive_.Has("zekdat/(SUB)/(inner).txt"));
    console::End();
  }
}

TEST_F(AskEraseConferencesTest, AReadOnlyConferenceFileGoesToo) {
  drive_.Write("zekdat/(02)7.txt", "x");
  // On POSIX the right to delete a file comes from its folder, so mode 0444 does not block the
  // host. The check is that the file's missing write bits do not make the dialog pass it over.
  ASSERT_EQ(::chmod((drive_.Root() / "zekdat" / "(02)7.txt").c_str(), 0444), 0);
  StartWithKeys({Char('Y'), kEnter});
  std::string result;
  dialogs::AskEraseConferences("Ann", result);
  EXPECT_EQ(drive_.Names("zekdat"), kAfterErase);
}

// Deleting a file listed under an alias renumbers its neighbours' aliases, and a name
// that differed only in case takes over the plain name: every one must go all the same.
TEST_F(AskEraseConferencesTest, FilesListedUnderAliasesGoToo) {
  // "(1234)101" has nine characters before the dot, one more than a DOS name allows, so the first
  // three files can only be listed under aliases.
  for (const char* name : {"(1234)101.txt", "(1234)102.txt", "(1234)103.rec", "(01)1.TXT"})
    drive_.Write(fs::path("zekdat") / name, "x");
  StartWithKeys({Char('Y'), kEnter});
  std::string result;
  dialogs::AskEraseConferences("Ann", result);
  EXPECT_EQ(drive_.Names("zekdat"), kAfterErase);
}

TEST_F(AskEraseConferencesTest, Screen) {
  StartWithKeys({kEsc});
  FillWithPattern();
  PollSnapshot snapshot;
  std::string result;
  dialogs::AskEraseConferences("Ann", result);
  const term::ScreenModel& shown = snapshot.Screen();

  const std::uint8_t text = console::MakeAttr(7, 1);
  EXPECT_EQ(RowBytes(shown, 9, 2, 6), "Ann...");
  // The text starts at column 2 and "[" is its 61st character, which puts the brackets at columns
  // 62 and 64 and the answer field at 63.
  EXPECT_EQ(
      RowBytes(shown, 10, 2, 74),
      "Do you want me to erase your conferences for you ?    Y/N   [" + kField + "] then Enter");
  EXPECT_EQ(RowBytes(shown, 13, 49, 8), "ESC = NO");
  EXPECT_EQ(CellOf(shown, 10, 62).ch, '[');
  EXPECT_EQ(CellOf(shown, 10, 64).ch, ']');
  for (int col : {2, 62, 64}) EXPECT_EQ(CellOf(shown, 10, col).attr, text) << col;
  EXPECT_EQ(CellOf(shown, 13, 49).attr, text);
  EXPECT_EQ(CellOf(shown, 9, 2).attr, text);
  // The answer field blinks light red on blue inside the brackets.
  EXPECT_EQ(CellOf(shown, 10, 63).attr, console::MakeAttr(28, 1));
  EXPECT_EQ(result, "");
}

TEST_F(AskEraseConferencesTest, AMissingDataDirectoryRaisesThePathFault) {
  // SetUp has just built the directory, so it is taken away again before the dialog runs.
  fs::remove_all(drive_.Root() / "zekdat");
  StartWithKeys({Char('Y'), kEnter});
  std::string result = "Continue";
  try {
    dialogs::AskEraseConferences("Ann", result);
    FAIL() << "no fault raised";
  } catch (const dosfs::DosFault& fault) {
    EXPECT_EQ(fault.code(), dosfs::kPathNotFound);
  }
  // The caller's result must not say "Start Over" when the erase stopped on a fault.
  EXPECT_EQ(result, "Continue");
}

}  // namespace
