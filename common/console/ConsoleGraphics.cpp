// The display modes, the four-colour picture and stored screen images.
#include <algorithm>
#include <string>

#include "common/console/ConsoleState.h"
#include "platform/dosfs/dosfs.h"
#include "platform/terminal/LinePoints.h"

namespace console {

using detail::Model;
using detail::State;

namespace {

// A mode set blanks the screen in light grey on black whatever colour is current, as
// the BIOS does: a screen cleared in a dialog's colour would leave its background
// in every cell that the next screen does not write (the title and status rows).
void ClearModel(term::ScreenModel& m, bool graphics) {
  detail::ConsoleState& s = State();
  const int background = m.background;
  const int palette = m.palette;
  m = term::ScreenModel{};
  m.graphics = graphics;
  m.background = background;
  m.palette = palette;
  m.cells.fill(Cell{' ', MakeAttr(7, 0)});
  m.cursorRow = s.windowTop;
  s.wrapPending = false;
}

// CGA picture memory: 80 bytes a pixel row, 2 bits a pixel (leftmost highest),
// even rows from offset 0, odd rows from offset 8192.
void PlaceGraphicsImage(term::ScreenModel& m, std::string_view data, std::size_t offset) {
  for (std::size_t i = 0; i < data.size(); ++i) {
    const std::size_t address = offset + i;
    const std::size_t bank = address / 8192;
    const std::size_t within = address % 8192;
    const std::size_t y = within / 80 * 2 + bank;
    const std::size_t xByte = within % 80;
    if (bank > 1 || y >= static_cast<std::size_t>(term::kPixelHeight)) continue;
    const auto byte = static_cast<std::uint8_t>(data[i]);
    for (int p = 0; p < 4; ++p) {
      const std::size_t x = xByte * 4 + static_cast<std::size_t>(p);
      m.pixels[y * term::kPixelWidth + x] = static_cast<std::uint8_t>((byte >> (6 - 2 * p)) & 3);
    }
  }
}

// A text image holds character and attribute pairs of page 0.
void PlaceTextImage(term::ScreenModel& m, std::string_view data, std::size_t offset) {
  for (std::size_t i = 0; i < data.size(); ++i) {
    const std::size_t address = offset + i;
    if (address >= static_cast<std::size_t>(term::kCells) * 2) break;
    Cell& cell = m.cells[address / 2];
    (address % 2 == 0 ? cell.ch : cell.attr) = static_cast<std::uint8_t>(data[i]);
  }
}

unsigned Word(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

}  // namespace

void SetTextMode() {
  ClearModel(Model(), false);
}

void SetGraphicsMode(int background, int palette) {
  term::ScreenModel& m = Model();
  m.background = background & 15;
  m.palette = palette & 1;
  ClearModel(m, true);
}

bool InGraphicsMode() {
  return State().model.graphics;
}

void PlotPoint(int x, int y, int colour) {
  term::ScreenModel& m = Model();
  if (!m.graphics || x < 0 || y < 0 || x >= term::kPixelWidth || y >= term::kPixelHeight) return;
  m.pixels[y * term::kPixelWidth + x] = static_cast<std::uint8_t>(colour & 3);
}

void DrawLine(int x1, int y1, int x2, int y2, int colour) {
  term::ForEachLinePoint(x1, y1, x2, y2, [colour](int x, int y) { PlotPoint(x, y, colour); });
}

void LoadScreenImage(std::string_view dosFileName) {
  const std::string bytes = dosfs::ReadWholeFile(dosFileName);
  constexpr std::size_t kHeader = 7;
  if (bytes.size() < kHeader)
    throw dosfs::DosFault(dosfs::kDiskMediaError,
                          "screen image " + std::string(dosFileName) + " has no header");
  const std::size_t offset = Word(bytes, 3);
  const std::size_t length = std::min<std::size_t>(Word(bytes, 5), bytes.size() - kHeader);
  const std::string_view data = std::string_view(bytes).substr(kHeader, length);
  term::ScreenModel& m = Model();
  if (m.graphics)
    PlaceGraphicsImage(m, data, offset);
  else
    PlaceTextImage(m, data, offset);
}

void LoadScreenImageOrBlank(std::string_view dosFileName) {
  try {
    LoadScreenImage(dosFileName);
  } catch (const dosfs::DosFault&) {
    ClearScreen();
  }
}

}  // namespace console
