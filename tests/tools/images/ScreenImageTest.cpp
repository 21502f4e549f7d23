// The image writer: header words, CGA bank and bit layout, text cell order and
// the file it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/TempTree.h"
#include "tests/tools/images/ImageDecoding.h"
#include "tools/images/ScreenImage.h"

namespace {

using images_test::DecodedImage;
using images_test::DecodeImage;

TEST(GraphicsImage, HeaderNamesBothBanksOfTheCgaMemory) {
  const std::vector<std::uint8_t> bytes = images::EncodeGraphicsImage({});
  // 7 header bytes and two banks of 8192. Fatal on a mismatch, because the next line copies the
  // first 7 bytes and would run past the end of a shorter result.
  ASSERT_EQ(bytes.size(), 7u + 16384u);
  const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 7);
  // The marker, then three words with the low byte first: 00 B8 is segment 0xB800, 00 00 is offset
  // 0, and 00 40 is length 0x4000, or 16384.
  EXPECT_EQ(header, (std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
}

TEST(GraphicsImage, EachPixelLandsInItsBankAndBits) {
  struct Case {
    int x, y, colour;
    // Index into the data after the header. For (161, 2): row 2 starts at 80 and 161 / 4 is 40, so
    // byte 120; 161 % 4 is 1, so colour 1 is shifted left by 4, giving 0x10.
    std::size_t byte;
    std::uint8_t value;
  } cases[] = {
      {0, 0, 3, 0, 0xC0},                        // leftmost pixel in the highest bits
      {3, 0, 1, 0, 0x01},                        // fourth pixel in the lowest bits
      {4, 1, 2, 8192 + 1, 0x80},                 // odd rows in the second bank
      {161, 2, 1, 80 + 40, 0x10},                // row 2 is the second row of bank 0
      {319, 199, 3, 8192 + 99 * 80 + 79, 0x03},  // the last pixel
  };
  for (const Case& c : cases) {
    // Zeroed anew for each case, so a single pixel is set and its byte is the only one that may
    // differ from zero.
    images::PixelPicture picture{};
    picture[c.y * 320 + c.x] = static_cast<std::uint8_t>(c.colour);
    const DecodedImage image = DecodeImage(images::EncodeGraphicsImage(picture));
    ASSERT_EQ(image.data.size(), 16384u);
    EXPECT_EQ(image.data[c.byte], c.value) << "pixel " << c.x << "," << c.y;
    // 16384 bytes less the one holding the pixel. This works because each case uses a colour other
    // than 0.
    EXPECT_EQ(std::count(image.data.begin(), image.data.end(), 0), 16383)
        << "pixel " << c.x << "," << c.y << " touched more than one byte";
  }
}

TEST(GraphicsImage, AFullPatternDecodesBackPixelForPixel) {
  // The pattern varies along both axes. Without the x / 5 term it would repeat every four pixels,
  // making all the bytes of a row equal and hiding a misplaced one.
  images::PixelPicture picture{};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      picture[y * 320 + x] = static_cast<std::uint8_t>((x * 7 + y * 3 + x / 5 + y / 9) % 4);
  const DecodedImage image = DecodeImage(images::EncodeGraphicsImage(picture));
  ASSERT_EQ(image.data.size(), 16384u);
  // Mismatches are counted, so a broken layout gives one failure instead of up to 64000.
  int wrong = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (images_test::PixelAt(image.data, x, y) != picture[y * 320 + x]) ++wrong;
  EXPECT_EQ(wrong, 0);
  // The 192 bytes after each bank's 100 rows are unused and stay zero.
  for (const std::size_t bankEnd : {std::size_t{8000}, std::size_t{16192}})
    EXPECT_TRUE(std::all_of(image.data.begin() + bankEnd, image.data.begin() + bankEnd + 192,
                            [](std::uint8_t b) { return b == 0; }));
}

TEST(TextImage, CellsAreCharacterThenAttributeRowByRow) {
  images::TextScreen screen{};
  // Cells run row by row, 80 to a row: index 80 is row 2, column 1, and 1999 is row 25, column 80.
  screen[0] = {'A', 0x1E};
  screen[80] = {'B', 0x70};
  screen[1999] = {219, 0x8F};
  const std::vector<std::uint8_t> bytes = images::EncodeTextImage(screen);
  ASSERT_EQ(bytes.size(), 7u + 4000u);
  const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 7);
  // The length bytes A0 0F read as 0x0FA0, or 4000: 80 x 25 cells of two bytes.
  EXPECT_EQ(header, (std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F}));
  const DecodedImage image = DecodeImage(bytes);
  EXPECT_EQ(images_test::CellAt(image.data, 1, 1).ch, 'A');
  EXPECT_EQ(images_test::CellAt(image.data, 1, 1).attr, 0x1E);
  EXPECT_EQ(images_test::CellAt(image.data, 2, 1).ch, 'B');
  EXPECT_EQ(images_test::CellAt(image.data, 2, 1).attr, 0x70);
  EXPECT_EQ(images_test::CellAt(image.data, 25, 80).ch, 219);
  EXPECT_EQ(images_test::CellAt(image.data, 25, 80).attr, 0x8F);
}

class ImageFile : public ::testing::Test {
 protected:
  zek_test::TempTree tree_{"zek-images-"};
};

TEST_F(ImageFile, HoldsExactlyTheEncodedBytes) {
  // Mostly zero bytes, so a writer that stopped at the first zero would fail the comparison.
  const std::vector<std::uint8_t> bytes = images::EncodeTextImage({});
  const std::filesystem::path path = tree_.Root() / "screen.bsv";
  images::WriteImageFile(path, bytes);
  EXPECT_EQ(images_test::ReadBytes(path.string()), bytes);
}

TEST_F(ImageFile, AFileThatCannotBeWrittenIsReported) {
  // The folder "missing" is not created here, so the file cannot be opened; the writer must throw
  // and not return as if it had written.
  EXPECT_THROW(images::WriteImageFile(tree_.Root() / "missing" / "screen.bsv", {0xFD}),
               std::runtime_error);
}

}  // namespace
