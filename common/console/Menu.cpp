// The pop-up menu: a highlight bar moved over items printed on consecutive rows.
#include "common/console/Menu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/console/Keys.h"
#include "common/console/WaitKeyText.h"
#include "common/console/Windows.h"
#include "common/console/console.h"
#include "platform/text/Ascii.h"

namespace console {

namespace {

enum class MenuKey { Other, Up, Down, First, Last, Enter, Esc };

// Enter and Esc are matched as one-character texts before the scan codes. Only a two-byte text led
// by code 0 reaches the switch, so a typed H (72) is not taken for Up, whose scan code is also 72.
MenuKey Classify(const std::string& key) {
  if (key == KeyText(keys::kEnter)) return MenuKey::Enter;
  if (key == KeyText(keys::kEsc)) return MenuKey::Esc;
  if (key.size() != 2 || key[0] != '\0') return MenuKey::Other;
  switch (static_cast<std::uint8_t>(key[1])) {
    case keys::kUp.scan:
      return MenuKey::Up;
    case keys::kDown.scan:
      return MenuKey::Down;
    case keys::kHome.scan:
    case keys::kPgUp.scan:
      return MenuKey::First;
    case keys::kEnd.scan:
    case keys::kPgDn.scan:
      return MenuKey::Last;
    default:
      return MenuKey::Other;
  }
}

struct MenuLayout {
  std::span<const std::string> items;
  std::string align;
  int leftCol, rightCol, topRow;
  int barCol;    // first column of the bar
  int barWidth;  // longest item plus two
};

// Clears the bar's cells and reprints the item there, in the current colour.
void DrawItemRow(const MenuLayout& menu, int item) {
  const std::string& text = menu.items[static_cast<std::size_t>(item - 1)];
  const int row = menu.topRow + item - 1;
  Locate(row, menu.barCol);
  // Blanking the whole bar first puts the current colour on the cells beside a short item. It also
  // leaves those cells in the right colour when the bar moves away.
  Print(std::string(static_cast<std::size_t>(menu.barWidth), ' '));
  if (menu.align == "C") {
    CenterBetween(text, row, menu.leftCol, menu.rightCol);
  } else if (menu.align == "R") {
    // The text ends one column before rightCol: six characters with rightCol 40 fill columns 34 to
    // 39.
    Locate(row, menu.rightCol - static_cast<int>(text.size()));
    Print(text);
  } else if (menu.align == "L") {
    Locate(row, menu.leftCol);
    Print(text);
  }
}

}  // namespace

int MenuSelect(std::span<const std::string> items, std::string_view align, int leftCol,
               int rightCol, int topRow, const MenuColours& colours) {
  const auto [fg, bg, barFg, barBg] = colours;
  const int count = static_cast<int>(items.size());
  // An empty list gives the same result as Esc, and must leave here because the first bar drawn
  // reads items[0].
  if (count == 0) return 0;
  std::size_t longest = 0;
  for (const std::string& item : items) longest = std::max(longest, item.size());
  const int l = static_cast<int>(longest);
  // Halves round to the even neighbour (the default rounding mode).
  const int barCol = static_cast<int>(std::lrint(leftCol + (rightCol - leftCol - 1 - l) / 2.0 - 1));
  // With leftCol 10, rightCol 40 and a longest item of 8, barCol is 19.5 rounded to 20 and the bar
  // covers columns 20 to 29. CenterBetween puts that item on 21 to 28, one blank inside each end.
  const MenuLayout menu{items, ascii::UpperCased(align), leftCol, rightCol, topRow, barCol, l + 2};

  SetColor(fg, bg);
  if (menu.align == "C")
    for (int i = 1; i <= count; ++i)
      CenterBetween(items[static_cast<std::size_t>(i - 1)], topRow + i - 1, leftCol, rightCol);

  int current = 1;
  SetColor(barFg, barBg);
  DrawItemRow(menu, current);
  for (;;) {
    const MenuKey key = Classify(ascii::UpperCased(WaitKeyText()));
    if (key == MenuKey::Other) continue;
    // The bar is taken off before the key is acted on, so Enter can return at once with the item
    // back in fg on bg. Esc passes through the switch and has the bar redrawn on the same item
    // before its return below.
    SetColor(fg, bg);
    DrawItemRow(menu, current);
    switch (key) {
      case MenuKey::Up:
        current = current == 1 ? count : current - 1;
        break;
      case MenuKey::Down:
        current = current == count ? 1 : current + 1;
        break;
      case MenuKey::First:
        current = 1;
        break;
      case MenuKey::Last:
        current = count;
        break;
      case MenuKey::Enter:
        return current;
      case MenuKey::Esc:
      case MenuKey::Other:
        break;
    }
    SetColor(barFg, barBg);
    DrawItemRow(menu, current);
    if (key == MenuKey::Esc) return 0;
  }
}

}  // namespace console
