// Fuzzes the loading of screen image files ("zekview.pic", "zekhelp.001"): a 7-byte
// header whose words at 3 and 5 give the offset and the length of the data. Whatever the
// file holds, a file without a whole header is refused and changes nothing, and a loaded
// image sets exactly the display bytes its data covers: cells in text mode, the CGA
// picture memory in graphics mode, as far as the data and the display go.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/console/console.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"
#include "platform/dosfs/dosfs.h"

namespace fs = std::filesystem;

namespace {

using fuzz::Check;

constexpr std::string_view kImage = "IMAGE.PIC";
constexpr std::size_t kHeader = 7;

std::size_t Word(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) |
         static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8;
}

// The data byte the image gives for a display address, or -1 when it gives none.
int DataAt(std::string_view data, std::size_t offset, std::size_t address) {
  if (address < offset || address - offset >= data.size()) return -1;
  return static_cast<std::uint8_t>(data[address - offset]);
}

void CheckTextCells(std::string_view data, std::size_t offset) {
  for (std::size_t address = 0; address < 2 * term::kCells; ++address) {
    const console::Cell cell = console::Screen().cells[address / 2];
    const int byte = DataAt(data, offset, address);
    const int untouched = address % 2 == 0 ? ' ' : 7;
    Check((address % 2 == 0 ? cell.ch : cell.attr) == (byte >= 0 ? byte : untouched));
  }
}

// Even pixel rows from address 0, odd ones from 8192; 80 bytes a row, 4 pixels a byte.
void CheckPicture(std::string_view data, std::size_t offset) {
  const term::ScreenModel& model = console::Screen();
  for (std::size_t y = 0; y < term::kPixelHeight; ++y) {
    for (std::size_t x = 0; x < term::kPixelWidth; ++x) {
      const std::size_t address = (y % 2) * 8192 + (y / 2) * 80 + x / 4;
      const int byte = DataAt(data, offset, address);
      const int colour = byte < 0 ? 0 : (byte >> (6 - 2 * (x % 4))) & 3;
      Check(model.pixels[y * term::kPixelWidth + x] == colour);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dosfs::ConfigureDrives("D=" + fuzz::TempFolderRemovedAtExit("zek-image-fuzz").string());
  return 0;
}

// Byte 0 chooses the mode (bit 0: graphics); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool graphics = data[0] & 1;
  if (graphics)
    console::SetGraphicsMode();
  else
    console::SetTextMode();
  dosfs::WriteWholeFile(kImage, file);

  const term::ScreenModel before = console::Screen();
  try {
    console::LoadScreenImage(kImage);
  } catch (const dosfs::DosFault& fault) {
    Check(file.size() < kHeader && fault.code() == dosfs::kDiskMediaError);
    Check(console::Screen().cells == before.cells && console::Screen().pixels == before.pixels);
    return 0;
  }
  Check(file.size() >= kHeader);
  const std::size_t offset = Word(file, 3);
  const std::string_view imageData = file.substr(kHeader, Word(file, 5));
  if (graphics) {
    Check(console::Screen().cells == before.cells);
    CheckPicture(imageData, offset);
  } else {
    Check(console::Screen().pixels == before.pixels);
    CheckTextCells(imageData, offset);
  }
  return 0;
}
