// Random console operations on the 80 x 25 model: cursor output, direct cell
// writes, regions, scrolling, the graphics mode, windows, panels, the menu, the
// input field, effects and the clock, with positions on, near and far off the
// page. Nothing may write outside the model, the cursor stays on the screen, a
// direct operation never moves the cursor or changes the colour, and a region
// saved and restored at once leaves the screen as it was. The console runs
// headless on its virtual clock, so no pause takes real time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "common/console/Clock.h"
#include "common/console/Effects.h"
#include "common/console/LineInput.h"
#include "common/console/Menu.h"
#include "common/console/Windows.h"
#include "common/console/console.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// Reads the fuzzer's bytes as arguments; past the end every byte is 0.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Done() const { return next_ >= size_; }
  std::uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }
  int Between(int low, int high) { return low + Byte() % (high - low + 1); }

  // A row or column of a cell operation: mostly around the page, now and then far off.
  int Position() {
    static constexpr int kFar[] = {std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::min() + 1,
                                   -1000000,
                                   -81,
                                   26,
                                   81,
                                   1000000,
                                   std::numeric_limits<int>::max() - 1,
                                   std::numeric_limits<int>::max()};
    const std::uint8_t b = Byte();
    if (b >= 240) return kFar[b % std::size(kFar)];
    return b % 95 - 7;
  }

  // A coordinate of a window, panel or line: around the page only, as the callers
  // of those widgets keep them near the screen.
  int Near(int span) { return Between(-8, span + 8); }

  std::string Text() {
    std::string text(Between(0, 120), ' ');
    for (char& ch : text) ch = static_cast<char>(Byte());
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

struct Cursor {
  int row, col, fg, bg;
  bool operator==(const Cursor&) const = default;
};

Cursor CursorNow() {
  return {console::CursorRow(), console::CursorCol(), console::CurrentForeground(),
          console::CurrentBackground()};
}

void CheckConsole() {
  const int columns = console::InGraphicsMode() ? term::kGraphicsCols : term::kCols;
  Check(console::CursorRow() >= 1 && console::CursorRow() <= term::kRows);
  Check(console::CursorCol() >= 1 && console::CursorCol() <= columns);
  Check(console::CurrentForeground() >= 0 && console::CurrentForeground() <= 31);
  Check(console::CurrentBackground() >= 0 && console::CurrentBackground() <= 7);
  Check(console::DisplayOffset() >= 0 && console::DisplayOffset() <= term::kRows);
}

// The screen saver's numbers, from a counter that each seeding starts again, so a
// run depends on its input only.
unsigned saverCounter = 0;
void SeedSaver() {
  saverCounter = 0;
}
double NextSaverValue() {
  return static_cast<double>(++saverCounter % 997) / 997.0;
}

// The cell operations, which must leave the cursor and the colour alone.
bool DirectOperation(Input& in, int op) {
  const int row = in.Position();
  const int col = in.Position();
  switch (op) {
    case 0:
      console::WriteText(in.Text(), row, col, in.Byte());
      return true;
    case 1:
      console::WriteTextInRow(in.Text(), row, col, in.Byte());
      return true;
    case 2:
      console::PaintAttr(row, col, in.Position(), in.Position(), in.Byte());
      return true;
    case 3:
      console::Recolor(in.Byte(), in.Byte());
      return true;
    case 4: {
      const int bottom = in.Position();
      const int right = in.Position();
      const console::ScreenBuffer before = console::Screen().cells;
      console::RegionBuffer region;
      console::SaveRegion(region, row, col, bottom, right);
      Check(region.size() ==
            static_cast<std::size_t>(console::RegionCells(row, col, bottom, right)));
      console::RestoreRegion(region, row, col, bottom, right);
      Check(console::Screen().cells == before);
      return true;
    }
    case 5:
      console::ScrollWindowUp(row, col, in.Position(), in.Position(), in.Position());
      return true;
    case 6:
      console::ScrollWindowDown(row, col, in.Position(), in.Position(), in.Position());
      return true;
    case 7:
      Check(console::ScreenChar(row, col) == console::CellAt(row, col).ch);
      return true;
    default:
      return false;
  }
}

void CursorOperation(Input& in, int op, console::ScreenBuffer& saved) {
  switch (op) {
    case 0:
      console::Locate(in.Position(), in.Position(), in.Between(-1, 1));
      break;
    case 1:
      console::SetColor(in.Position(), in.Position());
      break;
    case 2:
      console::Print(in.Text());
      break;
    case 3:
      console::PrintLine(in.Text());
      break;
    case 4:
      console::ClearScreen(in.Between(0, 2));
      break;
    case 5:
      console::SetTextWindow(in.Position(), in.Position());
      break;
    case 6:
      console::ResetTextWindow();
      break;
    case 7:
      console::SaveScreen(saved);
      break;
    case 8:
      console::RestoreScreen(saved);
      break;
    case 9:
      console::SetGraphicsMode(in.Byte(), in.Byte());
      break;
    case 10:
      console::SetTextMode();
      break;
    case 11:
      if (in.Byte() % 2 == 0)
        console::PlotPoint(in.Near(320), in.Near(200), in.Byte());
      else
        console::PlotPoint(in.Position(), in.Position(), in.Byte());
      break;
    case 12:
      console::DrawLine(in.Near(320), in.Near(200), in.Near(320), in.Near(200), in.Byte());
      break;
    case 13:
      console::SetDisplayOffset(in.Position());
      break;
    default:
      break;
  }
}

void WidgetOperation(Input& in, int op, const console::ScreenBuffer& saved) {
  switch (op) {
    case 0: {
      const int top = in.Near(25);
      const int left = in.Near(80);
      const int bottom = in.Near(25);
      const int right = in.Near(80);
      const int style = in.Between(0, 6);
      const int fg = in.Byte();
      const int bg = in.Byte();
      const int explode = in.Between(-1, 2);
      const int shadow = in.Between(-4, 3) * (in.Byte() % 2 == 0 ? 1 : 40);
      const int titleFg = in.Byte();
      console::DrawFramedWindow(top, left, bottom, right,
                                {.style = style,
                                 .fg = fg,
                                 .bg = bg,
                                 .explode = explode,
                                 .shadow = shadow,
                                 .titleFg = titleFg},
                                in.Text());
      break;
    }
    case 1:
      console::DrawDialogFrame(in.Near(25), in.Near(80), in.Near(80), in.Near(25));
      break;
    case 2: {
      const int top = in.Near(25);
      const int left = in.Near(80);
      const int bottom = in.Near(25);
      const int right = in.Near(80);
      const int fg = in.Byte();
      const int bg = in.Byte();
      const int shadowColour = in.Between(-1, 15);
      const int grow = in.Between(0, 4);
      console::DrawPanel(top, left, bottom, right,
                         {.fg = fg, .bg = bg, .shadowColour = shadowColour, .grow = grow},
                         in.Text());
      break;
    }
    case 3:
      console::CenterLine(in.Text(), in.Near(25));
      break;
    case 4: {
      const std::string text = in.Text();
      const int row = in.Near(25);
      console::CenterBetween(text, row, in.Near(80), in.Near(80));
      break;
    }
    case 5: {
      std::vector<std::string> items(static_cast<std::size_t>(in.Between(0, 5)));
      for (std::string& item : items) item = in.Text().substr(0, 30);
      const int left = in.Near(80);
      const int right = in.Near(80);
      const int top = in.Near(25);
      const std::string_view align = in.Byte() % 2 == 0 ? "C" : "l";
      const console::MenuColours colours{
          .fg = in.Byte(), .bg = in.Byte(), .barFg = in.Byte(), .barBg = in.Byte()};
      const int chosen = console::MenuSelect(items, align, left, right, top, colours);
      Check(chosen >= 0 && chosen <= static_cast<int>(items.size()));
      break;
    }
    case 6: {
      // An entry text given on entry may stand as a whole; typed keys stop at maxLen.
      const int maxLen = in.Between(0, 40);
      std::string text = in.Byte() % 4 == 0 ? in.Text() : std::string();
      const bool typed = text.empty();
      console::LineInput(maxLen, text, in.Between(0, 1));
      if (typed) Check(static_cast<int>(text.size()) <= maxLen);
      break;
    }
    case 7:
      console::DissolveClear(in.Byte());
      break;
    case 8:
      console::CurtainClear();
      break;
    case 9:
      console::RollInScreen(saved);
      Check(console::Screen().cells == saved);
      break;
    case 10:
      console::ScrollOut();
      console::ScrollIn();
      Check(console::DisplayOffset() == 0);
      break;
    case 11:
      console::ClockSetup(in.Between(0, 1), in.Between(0, 1), in.Position(), in.Near(25),
                          in.Near(80), in.Byte(), true);
      break;
    case 12:
      console::ClockShow(in.Between(0, 1));
      break;
    case 13:
      console::Pause(in.Between(-1, 6));
      break;
    case 14:
      console::ScreenSaver({SeedSaver, NextSaverValue});
      break;
    default:
      break;
  }
}

}  // namespace

// The input starts with the scripted keys (a count, then ascii and scan of each);
// then each operation is a byte choosing it and the bytes of its arguments.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  term::HeadlessOptions options;
  for (int keys = in.Between(0, 15); keys > 0; --keys) {
    const term::KeyPair key{in.Byte(), in.Byte()};
    options.keys.push_back({key, static_cast<std::uint64_t>(in.Between(0, 2))});
  }
  console::StartHeadless(std::move(options));
  console::ScreenBuffer saved{};
  // Each menu and input field may read the Esc that ends a spent script; the
  // headless console allows a thousand of those.
  for (int operations = 0; operations < 400 && !in.Done(); ++operations) {
    const std::uint8_t choice = in.Byte();
    const int op = choice % 16;
    switch (choice / 16 % 3) {
      case 0: {
        const Cursor before = CursorNow();
        if (DirectOperation(in, op)) Check(CursorNow() == before);
        break;
      }
      case 1:
        CursorOperation(in, op, saved);
        break;
      default:
        WidgetOperation(in, op, saved);
        break;
    }
    CheckConsole();
  }
  console::ClockShow(0);
  console::End();
  return 0;
}
