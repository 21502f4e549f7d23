// The three images the build ships beside the programs, read back from bin/:
// their headers, the picture's plain text rows, the backdrop's plain writing
// areas, and a help screen that names every key of the viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "output/merge/MergeKeys.h"
#include "tests/tools/images/ImageDecoding.h"
#include "viewer/KeyTable.h"

namespace {

using images_test::CellAt;
using images_test::DecodedImage;

DecodedImage ShippedImage(const std::string& name) {
  const char* bin = std::getenv("ZEK_BIN");
  if (bin == nullptr) {
    ADD_FAILURE() << "ZEK_BIN is not set";
    return {};
  }
  return images_test::DecodeImage(images_test::ReadBytes(std::string(bin) + "/" + name));
}

TEST(ShippedImages, HeadersNameTheDisplayMemoryAndTheDataLength) {
  struct Case {
    const char* name;
    unsigned length;
  } cases[] = {{"zekview.pic", 16384}, {"zekview.bsv", 4000}, {"zekhelp.001", 4000}};
  for (const Case& c : cases) {
    const DecodedImage image = ShippedImage(c.name);
    EXPECT_EQ(image.marker, 0xFD) << c.name;
    EXPECT_EQ(image.segment, 0xB800u) << c.name;
    EXPECT_EQ(image.offset, 0u) << c.name;
    EXPECT_EQ(image.length, c.length) << c.name;
    EXPECT_EQ(image.data.size(), c.length) << c.name;
  }
}

class TitlePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = ShippedImage("zekview.pic");
    ASSERT_EQ(image_.data.size(), 16384u);
  }
  int Pixel(int x, int y) const { return images_test::PixelAt(image_.data, x, y); }
  DecodedImage image_;
};

// Text rows 20 to 25 of the 40-column grid carry the titles, greetings and
// progress lines of the programs.
TEST_F(TitlePicture, TextRowsTwentyToTwentyFiveAreBackground) {
  int drawn = 0;
  for (int y = 152; y < 200; ++y)
    for (int x = 0; x < 320; ++x) drawn += Pixel(x, y) != 0;
  EXPECT_EQ(drawn, 0);
}

TEST_F(TitlePicture, DrawsInAllThreeColoursAboveTheText) {
  std::set<int> colours;
  for (int y = 0; y < 152; ++y)
    for (int x = 0; x < 320; ++x) colours.insert(Pixel(x, y));
  EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3}));
}

// A terminal shows the picture as 4 x 4 blocks; shapes on that grid look the same there.
TEST_F(TitlePicture, EveryFourByFourBlockIsOneColour) {
  int mixed = 0;
  for (int by = 0; by < 200; by += 4)
    for (int bx = 0; bx < 320; bx += 4)
      for (int y = by; y < by + 4; ++y)
        for (int x = bx; x < bx + 4; ++x)
          if (Pixel(x, y) != Pixel(bx, by)) {
            ++mixed;
            y = by + 4;
            break;
          }
  EXPECT_EQ(mixed, 0);
}

// Everything the programs write over the backdrop, with the longest first
// name (15 letters): it must land on blank cells with a black background.
TEST(Backdrop, AreasTheProgramsWriteIntoArePlain) {
  const std::string name(15, 'N');
  struct Area {
    int top, left, bottom, right;
    std::string what;
  };
  auto line = [](int row, int col, const std::string& text) {
    return Area{row, col, row, col + static_cast<int>(text.size()) - 1, text};
  };
  const std::vector<Area> areas = {
      line(9, 40, "Hey " + name + "!"),
      line(10, 40, "Use Up/Down/Page up/Page down/Home/End"),
      line(11, 40, "Press (ENTER) to select file."),
      line(12, 40, "(ESC) Shows available Conferences."),
      line(12, 30, "Ok " + name + " your wish is my command."),
      line(13, 30, "Please choose a conference."),
      line(18, 28, "(ESC) to end program."),
      line(10, 19, "Do you wish to end this session " + name + "? "),
      line(8, 2, name + ", type EXIT from anywhere to return to ZEKVIEW."),
      line(10, 5, "Zipping up your conferences " + name + "  :)"),
      line(10, 2, "THERE SEEMS TO BE A MAJOR MALFUNCTION WITH YOUR DISK DRIVE."),
      line(11, 2, "PLEASE MAKE SURE YOU HAVE ENOUGH DISK SPACE."),
      line(13, 2, "RE-STARTING YOUR PROGRAM."),
      {9, 10, 22, 25, "the file picker's window, with Getting and Directory in it"},
  };
  const DecodedImage image = ShippedImage("zekview.bsv");
  ASSERT_EQ(image.data.size(), 4000u);
  for (const Area& area : areas)
    for (int row = area.top; row <= area.bottom; ++row)
      for (int col = area.left; col <= area.right; ++col) {
        const images_test::TextCell cell = CellAt(image.data, row, col);
        EXPECT_TRUE(cell.ch == ' ' && (cell.attr & 0x70) == 0)
            << "row " << row << " col " << col << " under " << area.what;
      }
}

class HelpScreen : public ::testing::Test {
 protected:
  static constexpr std::uint8_t kKeyAttr = 0x1E;  // keys stand out in yellow on blue

  void SetUp() override {
    image_ = ShippedImage("zekhelp.001");
    ASSERT_EQ(image_.data.size(), 4000u);
  }
  std::string RowText(int row) const {
    std::string text;
    for (int col = 1; col <= 80; ++col) text += static_cast<char>(CellAt(image_.data, row, col).ch);
    return text;
  }
  DecodedImage image_;
};

// The keys of the viewer's key table (both key loops) as the help names them.
TEST_F(HelpScreen, NamesEveryKeyOfTheViewerAndNoOther) {
  // Each key once, named as the two key tables name it.
  std::set<std::string> keys;
  for (const viewer::KeyRow& row : viewer::ViewerKeyTable()) keys.emplace(row.keyName);
  for (const output::MergeRow& row : output::MergeKeyTable()) keys.emplace(row.keyName);
  const std::multiset<std::string> expected(keys.begin(), keys.end());
  std::multiset<std::string> shown;
  for (int row = 1; row <= 25; ++row) {
    std::string key;
    bool actionFollows = false;
    for (int col = 1; col <= 81; ++col) {
      const bool keyCell = col <= 80 && CellAt(image_.data, row, col).attr == kKeyAttr &&
                           CellAt(image_.data, row, col).ch != ' ';
      if (keyCell) {
        key += static_cast<char>(CellAt(image_.data, row, col).ch);
        continue;
      }
      if (key.empty()) continue;
      shown.insert(key);
      // The action is written on the same row before the column ends.
      actionFollows = false;
      for (int next = col; next <= 80; ++next) {
        const images_test::TextCell cell = CellAt(image_.data, row, next);
        if (cell.ch == 179 || cell.ch == 186) break;
        if (std::isalpha(cell.ch) && cell.attr != kKeyAttr) actionFollows = true;
      }
      EXPECT_TRUE(actionFollows) << "key " << key << " on row " << row << " has no action";
      key.clear();
    }
  }
  EXPECT_EQ(shown, expected);
}

// The viewer's clock goes on drawing at row 1, columns 73-79, while the help is up.
TEST_F(HelpScreen, LeavesTheClockItsPlaceInTheFrame) {
  for (int col = 73; col <= 79; ++col) EXPECT_EQ(CellAt(image_.data, 1, col).ch, ' ') << col;
}

TEST_F(HelpScreen, TellsHowToLeaveIt) {
  bool found = false;
  for (int row = 1; row <= 25; ++row)
    found |= RowText(row).find("Press any key to return") != std::string::npos;
  EXPECT_TRUE(found);
}

}  // namespace
