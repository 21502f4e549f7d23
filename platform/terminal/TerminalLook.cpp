// DOS colours to terminal colours.
#include "platform/terminal/TerminalLook.h"

namespace term {

int AnsiColourOfDos(int dosColour) {
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[dosColour & 7];
}

CellLook LookOf(const TermCell& cell, const TerminalAbilities& abilities) {
  CellLook look;
  int bg = cell.bg & 15;
  if (cell.blink) {
    if (abilities.blink)
      look.blink = true;
    else
      bg |= 8;  // the PC's other reading of the blink bit: a bright background
  }
  const bool brightFg = (cell.fg & 8) != 0;
  if (!abilities.colour) {
    look.bold = brightFg;
    look.reverse = (bg & 7) != 0;
    return look;
  }
  look.fg = AnsiColourOfDos(cell.fg);
  look.bg = AnsiColourOfDos(bg);
  if (abilities.sixteen) {
    if (brightFg) look.fg += 8;
    if (bg & 8) look.bg += 8;
  } else {
    look.bold = brightFg;
  }
  return look;
}

}  // namespace term
