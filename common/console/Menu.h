// The vertical pop-up menu with a moving highlight bar.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace console {

// The colours of a menu's items and of its highlight bar.
struct MenuColours {
  int fg = 0, bg = 0;
  int barFg = 0, barBg = 0;
};

// Lets the user pick one of items (item 1 is items[0]) on the rows from topRow,
// between leftCol and rightCol. align "C" prints the items centred first; with
// "R" or "L" the caller has drawn them and the bar reprints them right- or
// left-aligned. Up/Down wrap, Home/PgUp go to the first item, End/PgDn to the
// last. Returns the item number on Enter (bar removed) or 0 on Esc (bar kept).
int MenuSelect(std::span<const std::string> items, std::string_view align, int leftCol,
               int rightCol, int topRow, const MenuColours& colours);

}  // namespace console
