// Encoding of text and graphics screens into the stored image format.
#include "tools/images/ScreenImage.h"

#include <fstream>
#include <stdexcept>

namespace images {

namespace {

constexpr std::size_t kBankBytes = 8192;
// Each pixel takes two bits, so a byte holds four and a row of 320 takes 80 bytes.
constexpr std::size_t kBytesPerPixelRow = term::kPixelWidth / 4;

// The low byte goes first: 0x1234 is stored as 0x34, 0x12.
void AppendWord(std::vector<std::uint8_t>& bytes, std::uint16_t word) {
  bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

std::vector<std::uint8_t> ImageHeader(std::uint16_t dataBytes) {
  std::vector<std::uint8_t> bytes{kImageMarker};
  AppendWord(bytes, kVideoSegment);
  AppendWord(bytes, 0);
  AppendWord(bytes, dataBytes);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> EncodeTextImage(const TextScreen& screen) {
  std::vector<std::uint8_t> bytes = ImageHeader(static_cast<std::uint16_t>(kTextImageBytes));
  for (const term::Cell& cell : screen) {
    bytes.push_back(cell.ch);
    bytes.push_back(cell.attr);
  }
  return bytes;
}

std::vector<std::uint8_t> EncodeGraphicsImage(const PixelPicture& picture) {
  // Starting from zero lets the pixels be merged in with OR, and leaves the bytes between the two
  // banks' rows at 0.
  std::vector<std::uint8_t> memory(kGraphicsImageBytes, 0);
  for (int y = 0; y < term::kPixelHeight; ++y) {
    // Even rows go to the first bank and odd rows to the second. Row 3 starts at 8192 + 1 * 80 =
    // 8272.
    const std::size_t rowStart = (y % 2) * kBankBytes + (y / 2) * kBytesPerPixelRow;
    for (int x = 0; x < term::kPixelWidth; ++x) {
      const std::uint8_t colour = picture[y * term::kPixelWidth + x] & 3;
      // The leftmost pixel of a byte sits in its top two bits: x % 4 of 0 shifts by 6, and 3
      // shifts by 0.
      const int shift = 6 - 2 * (x % 4);
      memory[rowStart + x / 4] |= static_cast<std::uint8_t>(colour << shift);
    }
  }
  std::vector<std::uint8_t> bytes = ImageHeader(static_cast<std::uint16_t>(kGraphicsImageBytes));
  bytes.insert(bytes.end(), memory.begin(), memory.end());
  return bytes;
}

void WriteImageFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the single test below catches a failed open, write or
  // flush.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace images
