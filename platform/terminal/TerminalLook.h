// How a cell's DOS colours are shown with what the terminal offers: its
// colour numbers (ANSI order, where 4 is blue and DOS has 1), bold for bright
// colours on an eight-colour terminal, and blink or a bright background.
#pragma once

#include "platform/terminal/TerminalFrame.h"

namespace term {

struct TerminalAbilities {
  bool colour = true;   // has colours at all
  bool sixteen = true;  // colours 8-15 are the bright ones
  bool blink = true;    // can blink
};

struct CellLook {
  int fg = 7;  // the terminal's colour numbers
  int bg = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;  // a terminal without colours shows coloured backgrounds reversed
  bool operator==(const CellLook&) const = default;
};

// The terminal colour number of a DOS colour 0-7 (black, blue, green, cyan, red, magenta, brown,
// grey).
int AnsiColourOfDos(int dosColour);

CellLook LookOf(const TermCell& cell, const TerminalAbilities& abilities);

}  // namespace term
