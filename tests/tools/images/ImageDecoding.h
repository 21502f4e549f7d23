// Reading screen image files back for the tests, written apart from the
// generator so that the two agree only when both follow the format.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace images_test {

struct DecodedImage {
  std::uint8_t marker = 0;
  unsigned segment = 0;
  unsigned offset = 0;
  unsigned length = 0;
  std::vector<std::uint8_t> data;  // everything after the header
};

inline unsigned LittleEndianWord(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

inline DecodedImage DecodeImage(const std::vector<std::uint8_t>& bytes) {
  DecodedImage image;
  if (bytes.size() < 7) {
    ADD_FAILURE() << "an image of " << bytes.size() << " bytes has no header";
    return image;
  }
  image.marker = bytes[0];
  image.segment = LittleEndianWord(bytes, 1);
  image.offset = LittleEndianWord(bytes, 3);
  image.length = LittleEndianWord(bytes, 5);
  image.data.assign(bytes.begin() + 7, bytes.end());
  return image;
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) ADD_FAILURE() << "cannot open " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Colour of pixel (x, y) in CGA picture memory.
inline int PixelAt(const std::vector<std::uint8_t>& memory, int x, int y) {
  const std::size_t at = (y % 2) * 8192 + (y / 2) * 80 + x / 4;
  return (memory[at] >> (6 - 2 * (x % 4))) & 3;
}

struct TextCell {
  std::uint8_t ch;
  std::uint8_t attr;
};

// Cell at row and col (from 1) of a text image's data.
inline TextCell CellAt(const std::vector<std::uint8_t>& data, int row, int col) {
  const std::size_t at = ((row - 1) * 80 + (col - 1)) * 2;
  return {data[at], data[at + 1]};
}

}  // namespace images_test
