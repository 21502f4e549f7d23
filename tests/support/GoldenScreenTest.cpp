// The golden-screen helper itself: the file form a reader edits and reviews, the
// letters kept across a rewrite, and the switch that writes instead of comparing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "tests/support/GoldenScreen.h"
#include "tests/support/TempTree.h"

namespace {

using zek_test::GoldenScreenText;
using zek_test::MatchesGoldenFile;

// The tests build small screen models cell by cell, turn them into the file form with
// GoldenScreenText, and compare them with files through MatchesGoldenFile. A test that needs the
// update switch one way or the other holds an UpdateSwitch, whose destructor gives the variable
// back its earlier state. Files are written only inside a TempTree. Rows and columns count from 1,
// so row 2, column 3 is the cell at index kCols + 2.
void Put(term::ScreenModel& model, int row, int col, std::uint8_t ch, std::uint8_t attr) {
  model.cells[static_cast<std::size_t>((row - 1) * term::kCols + (col - 1))] = {ch, attr};
}

// Two rows of three cells: a frame corner, a letter, a code below 32, in three colours.
term::ScreenModel SmallScreen() {
  // Cells not put here keep the model's default, a blank with attribute 07; the file form shows
  // them as letter b.
  term::ScreenModel model;
  Put(model, 2, 3, 201, 0x1F);
  Put(model, 2, 4, 'A', 0x1F);
  Put(model, 3, 5, 1, 0x8E);
  return model;
}

// ZEK_UPDATE_GOLDEN as a test sets it, given back afterwards (a whole run may set it).
class UpdateSwitch {
 public:
  UpdateSwitch() {
    // The value is copied, since the pointer from getenv need not stay good once setenv has run.
    if (const char* value = getenv("ZEK_UPDATE_GOLDEN")) saved_ = value;
  }
  ~UpdateSwitch() {
    if (saved_) {
      setenv("ZEK_UPDATE_GOLDEN", saved_->c_str(), 1);
    } else {
      unsetenv("ZEK_UPDATE_GOLDEN");
    }
  }
  void Set(bool on) {
    if (on) {
      setenv("ZEK_UPDATE_GOLDEN", "1", 1);
    } else {
      unsetenv("ZEK_UPDATE_GOLDEN");
    }
  }

 private:
  // Empty when the variable was not set at all, which is restored by unsetenv and differs from
  // being set to an empty string.
  std::optional<std::string> saved_;
};

TEST(GoldenScreen, FileFormShowsGlyphsLettersAndLegend) {
  // Letters go out in reading order: 1F comes first, then the untouched cell at the end of row 2,
  // then 8E.
  EXPECT_EQ(GoldenScreenText(SmallScreen(), {2, 3, 3, 5}),
            "rows 2-3, columns 3-5\n"
            "text\n"
            "|╔A |\n"
            "|  ☺|\n"
            "attributes\n"
            "|aab|\n"
            "|bbc|\n"
            "legend\n"
            "a 1F white on blue\n"
            "b 07 light grey on black\n"
            "c 8E yellow on black, blinking\n");
}

TEST(GoldenScreen, ARewriteKeepsTheLettersOfTheEarlierForm) {
  // The earlier legend leaves only 07 without a letter. As a and z are taken it gets b, and the
  // new legend is ordered by letter, not by first use.
  const std::string earlier = "legend\nz 1F white on blue\na 8E yellow on black, blinking\n";
  const std::string text = GoldenScreenText(SmallScreen(), {2, 3, 3, 5}, earlier);
  EXPECT_NE(text.find("|zzb|\n|bba|\n"), std::string::npos) << text;
  EXPECT_NE(text.find("a 8E yellow on black, blinking\nb 07 light grey on black\nz 1F"),
            std::string::npos)
      << text;
}

// Refused even while the switch is on: no file could hold such an area.
TEST(GoldenScreen, RefusesAreasItCannotSpell) {
  UpdateSwitch update;
  update.Set(true);
  term::ScreenModel model;
  // Attributes 0 to 62, one cell each, are one more than the 62 letters; stopping at column 62
  // just fits.
  for (int i = 0; i < 63; ++i) Put(model, 1, i + 1, 'x', static_cast<std::uint8_t>(i));
  const std::filesystem::path unused = "/nonexistent/golden.txt";
  struct Case {
    zek_test::ScreenArea area;
    const char* why;
  } const cases[] = {
      {{1, 1, 1, 63}, "more attributes"},
      {{1, 1, 1, 81}, "off the screen"},
      {{3, 1, 2, 5}, "off the screen"},
      {{0, 1, 2, 5}, "off the screen"},
  };
  for (const Case& c : cases) {
    const ::testing::AssertionResult result = MatchesGoldenFile(model, c.area, unused);
    EXPECT_FALSE(result) << c.why;
    // The message ties the refusal to the area itself; a failed write to the missing folder would
    // not give these words.
    EXPECT_NE(std::string(result.message()).find(c.why), std::string::npos) << result.message();
  }
  // 62 attributes have their letters.
  zek_test::TempTree tree("zekgolden-");
  EXPECT_TRUE(MatchesGoldenFile(model, {1, 1, 1, 62}, tree.Root() / "wide.txt"));
}

TEST(GoldenScreen, TheSwitchWritesAndAComparisonShowsTheRowsThatDiffer) {
  UpdateSwitch update;
  zek_test::TempTree tree("zekgolden-");
  const std::filesystem::path file = tree.Root() / "Suite" / "Test.txt";
  term::ScreenModel model = SmallScreen();

  // Set before the first comparison: with the switch on from outside, the missing file would be
  // written and the call would succeed.
  update.Set(false);
  const ::testing::AssertionResult missing = MatchesGoldenFile(model, {2, 3, 3, 5}, file);
  EXPECT_FALSE(missing);
  EXPECT_NE(std::string(missing.message()).find("ZEK_UPDATE_GOLDEN=1"), std::string::npos);

  update.Set(true);
  EXPECT_TRUE(MatchesGoldenFile(model, {2, 3, 3, 5}, file));
  EXPECT_EQ(tree.Read("Suite/Test.txt"), GoldenScreenText(model, {2, 3, 3, 5}));

  update.Set(false);
  EXPECT_TRUE(MatchesGoldenFile(model, {2, 3, 3, 5}, file));
  // Changes one cell in both maps: its blank becomes x and its attribute goes from b to a, so each
  // map has one differing row.
  Put(model, 3, 3, 'x', 0x1F);
  const ::testing::AssertionResult changed = MatchesGoldenFile(model, {2, 3, 3, 5}, file);
  ASSERT_FALSE(changed);
  const std::string message = changed.message();
  EXPECT_NE(message.find("  |╔A |\n- |  ☺|\n+ |x ☺|\n"), std::string::npos) << message;
  EXPECT_NE(message.find("  |aab|\n- |bbc|\n+ |abc|\n"), std::string::npos) << message;

  update.Set(true);
  EXPECT_TRUE(MatchesGoldenFile(model, {2, 3, 3, 5}, file));
  update.Set(false);
  EXPECT_TRUE(MatchesGoldenFile(model, {2, 3, 3, 5}, file));
}

}  // namespace
