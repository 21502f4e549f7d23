// The stored screen image: a 7-byte header (marker FDh, then segment, offset and
// length as little-endian words) and the bytes of text page 0 or of the
// four-colour CGA picture memory, exactly as the console loads them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/terminal/ScreenModel.h"

namespace images {

constexpr std::uint8_t kImageMarker = 0xFD;
constexpr std::uint16_t kVideoSegment = 0xB800;
constexpr std::size_t kImageHeaderBytes = 7;
constexpr std::size_t kTextImageBytes = term::kCells * 2;
constexpr std::size_t kGraphicsImageBytes = 16384;  // both CGA banks, padding included

// 80 x 25 cells, row by row.
using TextScreen = term::CellPage;
// One colour 0-3 per pixel, row by row, as in the console model.
using PixelPicture = std::array<std::uint8_t, term::kPixelWidth * term::kPixelHeight>;

// Header plus character and attribute of every cell.
std::vector<std::uint8_t> EncodeTextImage(const TextScreen& screen);
// Header plus the CGA picture memory: 2 bits a pixel, leftmost pixel highest,
// even pixel rows in the bank at offset 0, odd rows in the bank at offset 8192.
std::vector<std::uint8_t> EncodeGraphicsImage(const PixelPicture& picture);
// Throws std::runtime_error when the file cannot be written completely.
void WriteImageFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace images
