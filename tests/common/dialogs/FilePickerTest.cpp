// The file picker driven by keys over a temporary drive: what it lists and in
// which order, how the keys move through the list, what it returns, and the
// screen under its window given back cell for cell.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/dialogs/FilePicker.h"
#include "tests/common/dialogs/DialogRun.h"
#include "tests/support/GoldenScreen.h"
#include "tests/support/TempDrive.h"

namespace {

using namespace dialogs_test;
using Keys = std::vector<term::KeyPair>;
using zek_test::MatchesGoldenScreen;

// The viewer's picker window with its frame: rows 9 to 22, columns 10 to 25.
constexpr zek_test::ScreenArea kViewerWindow{9, 10, 22, 25};

struct PickRun {
  std::string result;
  term::ScreenModel before;   // just before the call
  term::ScreenModel waiting;  // while the picker waited for its last key
  term::ScreenModel after;    // after it returned
};

class FilePickerTest : public ::testing::Test {
 protected:
  void TearDown() override { console::End(); }

  // Files f01.txt to fNN.txt, in the root or in a folder of it.
  void MakeNumberedFiles(int count, const std::string& folder = "") {
    if (!folder.empty()) drive_.MakeDir(folder);
    for (int i = 1; i <= count; ++i)
      drive_.Write(fs::path(folder) / ((i < 10 ? "f0" : "f") + std::to_string(i) + ".txt"), "x");
  }

  PickRun Run(const Keys& keys, const std::function<std::string()>& call) {
    StartWithKeys(keys);
    FillWithPattern();
    PollSnapshot snapshot;
    PickRun run;
    run.before = console::Screen();
    run.result = call();
    run.waiting = snapshot.Screen();
    run.after = console::Screen();
    return run;
  }

  // The viewer's picker over spec.
  PickRun Pick(const Keys& keys, std::string spec = "*.TXT") {
    return Run(keys, [spec]() mutable {
      dialogs::PickFile(spec, "Pick a File");
      return spec;
    });
  }

  zek_test::TempDrive drive_;
};

// The scroll-bar column of the viewer's window, rows 10 to 21.
std::string ScrollColumn(const term::ScreenModel& model) {
  std::string column;
  for (const std::string& row : TextPicture(model, 10, 25, 21, 25)) column += row;
  return column;
}

std::string Repeat(const std::string& glyph, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += glyph;
  return text;
}

TEST_F(FilePickerTest, ViewerWindowOnTheSecondPage) {
  MakeNumberedFiles(30);
  const PickRun run = Pick({kPgDn, kEsc});

  EXPECT_TRUE(MatchesGoldenScreen(run.waiting, kViewerWindow));
  EXPECT_FALSE(run.waiting.cursorVisible);
}

TEST_F(FilePickerTest, ArrowsShowOnlyWhereNamesAreHidden) {
  struct Case {
    int files;
    Keys keys;
    std::string column;
  };
  const Case cases[] = {
      {30, {}, Repeat("▓", 11) + "↓"},
      {30, {kPgDn}, "↑" + Repeat("▓", 10) + "↓"},
      {30, {kCtrlPgDn}, "↑" + Repeat("▓", 11)},
      {30, {kCtrlPgDn, kCtrlPgUp}, Repeat("▓", 11) + "↓"},
      {13, {kEnd, kDown}, "↑" + Repeat("▓", 11)},
      {12, {kEnd, kDown}, Repeat("│", 12)},
  };
  for (const Case& c : cases) {
    const std::string folder = "n" + std::to_string(c.files);
    if (!drive_.Has(folder)) MakeNumberedFiles(c.files, folder);
    Keys keys = c.keys;
    keys.push_back(kEsc);
    EXPECT_EQ(ScrollColumn(Pick(keys, "C:\\" + folder + "\\*.TXT").waiting), c.column)
        << c.files << " names, " << c.keys.size() << " keys";
    console::End();
  }
}

TEST_F(FilePickerTest, KeysChooseTheNameUnderTheBar) {
  struct Case {
    const char* what;
    Keys keys;
    std::string chosen;
  };
  const Case cases[] = {
      {"Enter at once", {kEnter}, "f01.txt"},
      {"Down and Up", {kDown, kDown, kDown, kUp, kEnter}, "f03.txt"},
      {"Ctrl-X and Ctrl-E", {kCtrlX, kCtrlX, kCtrlE, kEnter}, "f02.txt"},
      {"PgDn past the end", {kPgDn, kPgDn, kPgDn, kPgDn, kEnter}, "f19.txt"},
      {"Up on the first row scrolls back", {kPgDn, kPgDn, kUp, kEnter}, "f18.txt"},
      {"End on the last page", {kPgDn, kPgDn, kEnd, kEnter}, "f30.txt"},
      {"Ctrl-C and Ctrl-R page", {kCtrlC, kCtrlC, kCtrlR, kEnter}, "f07.txt"},
      {"PgUp to the top", {kPgDn, kDown, kPgUp, kEnter}, "f02.txt"},
      {"Home keeps the list", {kCtrlPgDn, kHome, kEnter}, "f19.txt"},
      {"Ctrl-PgDn", {kCtrlPgDn, kEnter}, "f30.txt"},
      {"Ctrl-PgUp", {kCtrlPgDn, kCtrlPgUp, kEnter}, "f01.txt"},
      {"Ctrl-Q Ctrl-C", {kCtrlQ, kCtrlC, kEnter}, "f30.txt"},
      {"Ctrl-Q Ctrl-R", {kCtrlPgDn, kCtrlQ, kCtrlR, kEnter}, "f01.txt"},
      {"Ctrl-Q and a plain letter", {kPgDn, kCtrlQ, Char('C'), kEnter}, "f13.txt"},
      {"Ctrl-Q swallows an Esc", {kDown, kCtrlQ, kEsc, kEnter}, "f02.txt"},
      {"other keys do nothing", {Char('x'), kF1, Char(' '), kEnter}, "f01.txt"},
      {"Esc cancels", {kDown, kDown, kEsc}, ""},
  };
  MakeNumberedFiles(30);
  for (const Case& c : cases) {
    EXPECT_EQ(Pick(c.keys).result, c.chosen) << c.what;
    console::End();
  }
}

TEST_F(FilePickerTest, DigitsThenDirectoriesThenFilesAndEnterOnADirectory) {
  drive_.Write("readme.txt", "x");
  drive_.MakeDir("news");
  drive_.Write("1st.txt", "x");
  const auto pickAll = [](std::string spec) {
    return [spec]() mutable {
      dialogs::PickMatchingFile(spec, 7 | 16,
                                {.top = 10,
                                 .left = 11,
                                 .bottom = 21,
                                 .style = 4,
                                 .frameAttr = 3,
                                 .itemAttr = 2,
                                 .barAttr = 32,
                                 .titleFg = 14,
                                 .explode = 20},
                                "Pick a File");
      return spec;
    };
  };

  const PickRun run = Run({kDown, kEnter}, pickAll("*.*"));
  EXPECT_EQ(run.result, "NEWS");
  EXPECT_TRUE(MatchesGoldenScreen(run.waiting, kViewerWindow));
  console::End();

  // Without the directory bit in the mask the directory is not offered.
  EXPECT_EQ(Pick({kDown, kDown, kEnter}, "*.*").result, "readme.txt");
}

TEST_F(FilePickerTest, OneName) {
  drive_.Write("only.txt", "x");
  const PickRun run = Pick({kDown, kPgDn, kEnd, kCtrlPgDn, kUp, kEnter});
  EXPECT_EQ(run.result, "only.txt");
  EXPECT_TRUE(MatchesGoldenScreen(run.waiting, kViewerWindow));
}

TEST_F(FilePickerTest, AnEmptyListShowsTheNoticeAndReturnsNothing) {
  drive_.Write("notes.doc", "x");
  for (const Keys& keys : {Keys{kEnter}, Keys{kEsc}, Keys{kPgDn, kEnd, kDown, kEnter}}) {
    const PickRun run = Pick(keys);
    EXPECT_EQ(run.result, "");
    // The notice in the bar colour; the rest of the interior as the window drew it.
    EXPECT_TRUE(MatchesGoldenScreen(run.waiting, kViewerWindow)) << keys.size() << " keys";
    console::End();
  }
  // A spec naming a missing directory lists nothing as well.
  EXPECT_EQ(Pick({kEnter}, "C:\\NOWHERE\\*.TXT").result, "");
}

TEST_F(FilePickerTest, ListsTheDataDirectoryAndReturnsTheBareName) {
  drive_.MakeDir("zekdat");
  drive_.Write("zekdat/(01)12.txt", "x");
  drive_.Write("zekdat/(01)12.rec", "x");
  drive_.Write("top.txt", "x");
  EXPECT_EQ(Pick({kDown, kEnter}, "C:\\zekdat\\*.txt").result, "(01)12.txt");
}

TEST_F(FilePickerTest, GivesBackTheScreenUnderTheWindowExactly) {
  MakeNumberedFiles(30);
  for (bool cursorShown : {true, false}) {
    const PickRun run = Run({kPgDn, kDown, kEnd, kCtrlQ, kCtrlC, kEnter}, [cursorShown] {
      console::Locate(3, 4, cursorShown ? 1 : 0);
      std::string spec = "*.TXT";
      dialogs::PickFile(spec, "Conferences");
      return spec;
    });
    EXPECT_EQ(run.result, "f30.txt");
    EXPECT_NE(run.waiting.cells, run.before.cells);
    EXPECT_EQ(run.after.cells, run.before.cells);
    EXPECT_EQ(run.after.cursorVisible, cursorShown);
    EXPECT_FALSE(run.waiting.cursorVisible);
    console::End();
  }
}

TEST_F(FilePickerTest, GivesBackTheCellsUnderEveryKindOfShadow) {
  MakeNumberedFiles(3);
  for (int shadow : {3, -1, -2, -3}) {
    const PickRun run = Run({kDown, kEnter}, [shadow] {
      std::string spec = "*.TXT";
      dialogs::PickMatchingFile(spec, 7,
                                {.top = 6,
                                 .left = 30,
                                 .bottom = 12,
                                 .style = 2,
                                 .frameAttr = 0x1F,
                                 .itemAttr = 0x17,
                                 .barAttr = 0x70,
                                 .titleFg = 14,
                                 .explode = 5,
                                 .shadow = shadow},
                                "Files");
      return spec;
    });
    EXPECT_EQ(run.result, "f02.txt");
    EXPECT_EQ(run.after.cells, run.before.cells) << "shadow " << shadow;
    console::End();
  }
}

TEST_F(FilePickerTest, ListsAtMost2048NamesInDirectoryOrder) {
  for (int i = 0; i < dialogs::kMaxNames + 5; ++i)
    drive_.Write("n" + std::to_string(i) + ".dat", "x");
  const dialogs::NameTable names = dialogs::ListNames("*.DAT", 7);
  ASSERT_EQ(names.size(), static_cast<std::size_t>(dialogs::kMaxNames));

  const std::vector<dosfs::DirEntry> listing = dosfs::Search("*.DAT");
  for (std::size_t i = 0; i < names.size(); ++i)
    ASSERT_EQ(names[i], dialogs::TableName(listing[i].name, false)) << i;
}

}  // namespace
