// zekcheck's list mode driven headless: the prompt, the list grouped by BBS in
// registry order on the screen and on the printer, the viewer's paging, and the
// nothing-to-see stop and failure screens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "checker/ListScreens.h"
#include "common/console/Keys.h"
#include "common/console/console.h"
#include "tests/checker/CheckerInstall.h"
#include "tests/support/ScreenRows.h"

namespace {

using checker_test::CheckerInstall;
using checker_test::Message;
using checker_test::Registry;
using checker_test::RunChecker;
using zek_test::GraphicsRow;
using zek_test::Padded;
using zek_test::RowText;
using namespace console::keys;

// Follows the conference list from prepared files to the screen or printer. A test writes a
// registry, a parse request and conference files, works out the expected lines, and runs the
// checker with a scripted choice. Lines of one BBS come in directory order, so the helpers ask the
// same kind of directory search for that order instead of assuming one. Results are read from the
// shared console, the printer file and the install, where the list file zeksbbs.dat must not
// remain after use. One test calls the viewer directly on a list file of its own.
constexpr term::KeyPair kScreen{'S', 31};
constexpr term::KeyPair kPrinter{'P', 25};

// List lines show the name without its last six characters: these 23 characters lose " 12/26" and
// leave the 17 of "Harbour Light BBS".
const std::string kHarbour = "Harbour Light BBS 12/26";
const std::string kValley = "Quiet Valley Node 01/27";

// Padding the subject to 37 characters makes the description start at column 38, where its "Conf:"
// tag is picked up for the list.
std::string ConferenceLine(const std::string& description) {
  return Padded("Subj: Winter meet-up", 37) + description;
}

// Both files are needed to reach a list: the registry gives the BBSes and their order, and the
// parse request gives a directory on its first line and a file name on its second. Without a
// usable request the run stops with nothing to see.
void PrepareList(const CheckerInstall& install, const std::vector<std::string>& registry) {
  install.Write("zekbbs.dat", Registry(registry));
  install.Write("zekpbbs.dat", checker_test::Lines({install.ProgramDir(), "$current.txt"}));
}

// The number after the closing parenthesis in name counts registry entries from 0, as in
// "(05)0.txt" for the first BBS. Callers must keep it in step with the bbs text, since nothing
// here compares them.
void WriteConference(const CheckerInstall& install, const std::string& name, const std::string& bbs,
                     const std::string& conferenceLine) {
  install.WriteData(name, Message(bbs, conferenceLine));
}

// The conference files' names in the order the data directory lists them.
std::vector<std::string> DirectoryOrder(const CheckerInstall& install) {
  std::vector<std::string> names;
  for (const dosfs::DirEntry& entry : dosfs::Search(install.ProgramDir() + "zekdat\\(*.txt"))
    names.push_back(entry.name);
  return names;
}

// n conferences of the first BBS, and their list lines in directory order.
std::vector<std::string> WriteConferencesOfOneBbs(const CheckerInstall& install, int n) {
  std::map<std::string, std::string> lineOf;
  for (int i = 1; i <= n; ++i) {
    // Two digits for every number, so 5 becomes "05". Each conference gets its own description,
    // which lets a page check tell one line from the next.
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    const std::string description = "Conf: (" + number + ") Topic " + number;
    WriteConference(install, "(" + number + ")0.txt", kHarbour, ConferenceLine(description));
    // The key has its extension in upper case because that is how the directory search returns the
    // name, although the file was written with ".txt".
    lineOf["(" + number + ")0.TXT"] = "Harbour Light BBS( 0 ) ---> " + description;
  }
  std::vector<std::string> lines;
  // at() throws for a name without a line, so the install must hold no conference files but the
  // ones written above.
  for (const std::string& name : DirectoryOrder(install)) lines.push_back(lineOf.at(name));
  return lines;
}

// The sample: two conferences of the first BBS, one of the second, one of a BBS the
// registry does not hold, and files that are no conference files. Returns the list
// lines expected, the first BBS's in directory order.
std::vector<std::string> WriteSampleConferences(const CheckerInstall& install) {
  WriteConference(install, "(05)0.txt", kHarbour, ConferenceLine("Conf: (5) General"));
  // Without a "Conf:" tag the whole line is listed, less its leading blanks.
  WriteConference(install, "(07)0.txt", kHarbour, "   Subj: no tag on this line");
  // The tag at column 1 must be passed over and the one at column 41 used, which gives "Conf:
  // (123) Modems".
  WriteConference(install, "(123)1.txt", kValley,
                  Padded("Conf: (1) too early", 40) + "Conf: (123) Modems");
  // Neither this name nor number 5 is in the registry, so no line is expected for it.
  WriteConference(install, "(09)5.txt", "Unknown Board 09/09", ConferenceLine("Conf: (9) Lost"));
  // This file and the next do not match "(*.txt": one lacks the parenthesis, the other has a
  // different extension.
  install.WriteData("notes.txt", "not a conference\r\n");
  install.WriteData("(05)0.rec", " 1 \r\n");
  const std::map<std::string, std::string> lineOf = {
      {"(05)0.TXT", "Harbour Light BBS( 0 ) ---> Conf: (5) General"},
      {"(07)0.TXT", "Harbour Light BBS( 0 ) ---> Subj: no tag on this line"},
  };
  std::vector<std::string> lines;
  for (const std::string& name : DirectoryOrder(install))
    if (lineOf.count(name) != 0) lines.push_back(lineOf.at(name));
  // Added last whatever the directory order, because the second BBS follows the first in the
  // registry.
  lines.push_back("Quiet Valley Node( 1 ) ---> Conf: (123) Modems");
  return lines;
}

// Gives each test an install with two registered BBSes, and cleans up even when an assertion ends
// the test early. Tests that loop over cases make a new install for each case and use the fixture
// mainly for its cleanup.
class ListModeTest : public ::testing::Test {
 protected:
  void SetUp() override { PrepareList(install_, {kHarbour, kValley}); }
  void TearDown() override {
    // The environment belongs to the whole process, so a printer left set would carry over into
    // the next test.
    unsetenv("ZEK_PRINTER");
    checker_test::EndRun();
  }

  static void ExpectPage(const std::vector<std::string>& lines, int first) {
    for (int row = 1; row <= 24; ++row) {
      const std::size_t line = static_cast<std::size_t>(first + row - 1);
      ASSERT_EQ(RowText(console::Screen(), row),
                Padded(line <= lines.size() ? lines[line - 1] : "", 80))
          << "row " << row << " should show line " << line;
    }
  }

  // The reason is followed by two blank rows and then the key prompt, so one reason line puts the
  // prompt on row 4 and two put it on row 5.
  static void ExpectFailureScreen(const std::vector<std::string>& reason) {
    EXPECT_FALSE(console::InGraphicsMode());
    int row = 1;
    for (const std::string& line : reason)
      EXPECT_EQ(RowText(console::Screen(), row++), Padded(line, 80));
    EXPECT_EQ(RowText(console::Screen(), row++), Padded("", 80));
    EXPECT_EQ(RowText(console::Screen(), row++), Padded("", 80));
    EXPECT_EQ(RowText(console::Screen(), row), Padded(" Press any key to return to ZEKVIEW.", 80));
  }

  CheckerInstall install_;
};

TEST_F(ListModeTest, ScreenListsConferencesByBbsInRegistryOrder) {
  const std::vector<std::string> lines = WriteSampleConferences(install_);
  // The prompt must pass over x and the Up key and take a small s as the choice. No key follows,
  // so the first page stays up for the checks.
  const checker_test::RunOutcome run = RunChecker(install_, "print", {{'x', 45}, kUp, {'s', 31}});

  ExpectPage(lines, 1);
  const std::string notice = RowText(console::Screen(), 25);
  // 56 characters and 24 more fill the 80 columns exactly.
  EXPECT_EQ(notice, Padded("ZEKCHECK.EXE  Conference list", 56) + "Pgdn/Pgup/Esc/Home/End  ");
  for (int col = 1; col <= 80; ++col) {
    ASSERT_EQ(console::CellAt(25, col).attr, console::MakeAttr(11, 1)) << "column " << col;
    ASSERT_EQ(console::CellAt(1, col).attr, console::MakeAttr(11, 0)) << "column " << col;
  }
  EXPECT_EQ(run.bells, 0);
  EXPECT_FALSE(install_.Read("zeksbbs.dat").has_value());
}

TEST_F(ListModeTest, PrinterGetsEachLineWithCrLfThenAFormFeed) {
  const std::vector<std::string> lines = WriteSampleConferences(install_);
  const std::filesystem::path printed = install_.Host() / "printer.out";
  // A file path stands for the printer, so the printed bytes can be read back and compared whole.
  setenv("ZEK_PRINTER", printed.c_str(), 1);

  const checker_test::RunOutcome run = RunChecker(install_, "  Print", {kPrinter});

  std::string expected;
  for (const std::string& line : lines) expected += line + "\r\n";
  expected += "\f";
  EXPECT_EQ(install_.Read("printer.out"), expected);
  EXPECT_EQ(run.bells, 0);
  EXPECT_FALSE(install_.Read("zeksbbs.dat").has_value());
}

TEST_F(ListModeTest, PrinterNotReadyScreen) {
  WriteSampleConferences(install_);
  // The parent directory does not exist, so opening the printer fails for any user.
  setenv("ZEK_PRINTER", (install_.Host() / "no-such-dir" / "lp").c_str(), 1);

  const checker_test::RunOutcome run = RunChecker(install_, "print", {kPrinter});

  ExpectFailureScreen({" Your Printer is not ready!"});
  EXPECT_EQ(run.bells, 3);
}

TEST_F(ListModeTest, ViewerPagesThroughTheList) {
  // Page Down moves 24 lines, from 1 to 25, and does nothing when that would pass the end, as from
  // 25 to 49 of 30. End shows the last full page, which starts at 30 - 24 + 1 = 7, and Down does
  // not go beyond it. Ten lines fit on one page, so nothing moves.
  struct Case {
    const char* name;
    int lineCount;
    std::vector<term::KeyPair> keys;
    int firstShown;
  } cases[] = {
      {"30 lines at start", 30, {}, 1},
      {"30 lines, PgDn shows 25-30", 30, {kPgDn}, 25},
      {"30 lines, a second PgDn changes nothing", 30, {kPgDn, kPgDn}, 25},
      {"30 lines, End shows 7-30", 30, {kEnd}, 7},
      {"30 lines, Down after End changes nothing", 30, {kEnd, kDown}, 7},
      {"30 lines, Down", 30, {kDown}, 2},
      {"30 lines, Up after Down", 30, {kDown, kUp}, 1},
      {"30 lines, PgUp after PgDn", 30, {kPgDn, kPgUp}, 1},
      {"30 lines, Home after End", 30, {kEnd, kHome}, 1},
      {"30 lines, other keys ignored", 30, {kDown, {'x', 45}, kF1}, 2},
      {"30 lines, Esc leaves", 30, {kEsc, kPgDn}, 1},
      {"10 lines, PgDn changes nothing", 10, {kPgDn}, 1},
      {"10 lines, End changes nothing", 10, {kEnd}, 1},
      {"10 lines, Down changes nothing", 10, {kDown}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckerInstall install;
    PrepareList(install, {kHarbour});
    const std::vector<std::string> lines = WriteConferencesOfOneBbs(install, c.lineCount);
    // The first key answers the prompt; the rest go to the viewer.
    std::vector<term::KeyPair> keys{kScreen};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    RunChecker(install, "print", keys);
    ExpectPage(lines, c.firstShown);
  }
}

TEST_F(ListModeTest, RegistryWithoutBbsesEndsAfterWorking) {
  // Replaces the fixture's registry. Conference files are still there, but with no BBS to list
  // them under the run ends without leaving the graphics screen.
  install_.Write("zekbbs.dat", Registry({}));
  WriteSampleConferences(install_);

  const checker_test::RunOutcome run = RunChecker(install_, "print", {kScreen});

  EXPECT_TRUE(console::InGraphicsMode());
  EXPECT_EQ(GraphicsRow(console::Screen(), 23), Padded(" List to (S)creen or (P)rinter?", 40));
  EXPECT_EQ(GraphicsRow(console::Screen(), 24), Padded(std::string(15, ' ') + "Working", 40));
  EXPECT_EQ(run.bells, 0);
  EXPECT_FALSE(install_.Read("zeksbbs.dat").has_value());
}

TEST_F(ListModeTest, FailuresUpToTheCollectionStopWithNothingToSee) {
  // Each spoil breaks one thing in an otherwise complete install. The five-line file shows that a
  // conference file too short to use stops the whole list and is not merely skipped.
  struct Case {
    const char* name;
    void (*spoil)(const CheckerInstall&);
  } cases[] = {
      {"no parse request",
       [](const CheckerInstall& i) { std::filesystem::remove(i.Host() / "zekpbbs.dat"); }},
      {"empty parse request", [](const CheckerInstall& i) { i.Write("zekpbbs.dat", ""); }},
      {"no conference file",
       [](const CheckerInstall& i) {
         // Only the first character is tested, so "(05)0.rec" is removed along with the conference
         // files.
         for (const auto& file : std::filesystem::directory_iterator(i.DataHost()))
           if (file.path().filename().string().front() == '(') std::filesystem::remove(file);
       }},
      {"a conference file of five lines",
       [](const CheckerInstall& i) { i.WriteData("(11)1.txt", "=\r\nbbs\r\n3\r\n4\r\n5\r\n"); }},
      {"request naming a missing directory",
       [](const CheckerInstall& i) { i.Write("zekpbbs.dat", "C:\\NOSUCHDR\\\r\nx.txt\r\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckerInstall install;
    PrepareList(install, {kHarbour, kValley});
    WriteSampleConferences(install);
    // Done after the sample is written, so the damage is the only reason the run can stop.
    c.spoil(install);

    const checker_test::RunOutcome run = RunChecker(install, "print", {kScreen});

    EXPECT_EQ(GraphicsRow(console::Screen(), 22),
              Padded(" Nothing to see.......................", 40));
    EXPECT_EQ(run.bells, 1);
    // At about 18.2 ticks a second, 36 ticks keep the message up for roughly two seconds.
    EXPECT_GE(run.ticks, 36u);
    EXPECT_FALSE(install.Read("zeksbbs.dat").has_value());
  }
}

TEST_F(ListModeTest, ListsThatCannotBeMadeShowWhy) {
  const std::vector<std::string> shortBbs = {
      " The conference list cannot be made: a BBS line in zekbbs.dat",
      " is shorter than 6 characters."};
  struct Case {
    const char* name;
    term::KeyPair choice;
    bool listFileIsDirectory;
    std::vector<std::string> reason;
  } cases[] = {
      {"short BBS line, screen", kScreen, false, shortBbs},
      {"short BBS line, printer", kPrinter, false, shortBbs},
      {"list file cannot be written",
       kScreen,
       true,
       {" The conference list could not be written to zeksbbs.dat:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckerInstall install;
    const std::filesystem::path printed = install.Host() / "printer.out";
    // Set for the screen cases as well, so the last check can show that no case opened the
    // printer.
    setenv("ZEK_PRINTER", printed.c_str(), 1);
    if (c.listFileIsDirectory) {
      PrepareList(install, {kHarbour});
      // A directory under the list file's name makes writing the list fail.
      std::filesystem::create_directory(install.Host() / "zeksbbs.dat");
    } else {
      // "nope" has four characters, too few to take six off.
      PrepareList(install, {kHarbour, "nope"});
    }
    WriteSampleConferences(install);
    // Gives the short BBS a conference of its own; number 1 is its place in the registry.
    WriteConference(install, "(02)1.txt", "nope", ConferenceLine("Conf: (2) Short"));

    const checker_test::RunOutcome run = RunChecker(install, "print", {c.choice});

    for (std::size_t row = 0; row < c.reason.size(); ++row)
      EXPECT_EQ(RowText(console::Screen(), static_cast<int>(row) + 1), Padded(c.reason[row], 80));
    // Checked apart from the reason because the write failure has only its first line compared,
    // while the prompt is on row 5 in every case.
    EXPECT_EQ(RowText(console::Screen(), 5), Padded(" Press any key to return to ZEKVIEW.", 80));
    EXPECT_EQ(run.bells, 3);
    // The first BBS has good lines, yet none may be printed: the short name must be found before
    // the printer is opened.
    EXPECT_FALSE(std::filesystem::exists(printed));
  }
}

TEST_F(ListModeTest, ViewerIndexHoldsAtMost16384Lines) {
  // The two counts lie on either side of the limit: the largest list that is shown and the
  // smallest that is refused.
  struct Case {
    std::size_t lines;
    bool shown;
  } cases[] = {{16384, true}, {16385, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    CheckerInstall install;
    std::string list;
    for (std::size_t i = 1; i <= c.lines; ++i) list += "list line " + std::to_string(i) + "\r\n";
    install.Write("zeksbbs.dat", list);
    term::HeadlessOptions options;
    options.keys = {{kEnd, 0}};
    console::StartHeadless(options);

    // Called without the checker, so the test has to start the console before it and end it after
    // each case.
    checker::ViewConferenceList(install.ProgramDir());

    if (c.shown) {
      EXPECT_EQ(RowText(console::Screen(), 24), Padded("list line 16384", 80));
      // The last full page starts at 16384 - 24 + 1 = 16361.
      EXPECT_EQ(RowText(console::Screen(), 1), Padded("list line 16361", 80));
    } else {
      ExpectFailureScreen(
          {" The conference list is too long to show:", " it has more than 16384 lines."});
    }
    // The list file is removed even when the list was too long to show.
    EXPECT_FALSE(install.Read("zeksbbs.dat").has_value());
    console::End();
  }
}

}  // namespace
