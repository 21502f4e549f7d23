// The file picker: a narrow framed list of the names matching a directory
// search, a highlight bar moved by keys, and the screen under the window given
// back exactly when it returns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/dialogs/NameTable.h"

namespace dialogs {

// The names found by a directory search for spec with the attribute mask, in
// directory order and table form, at most 2048 of them. A search that finds
// nothing or fails (drive not ready) gives the names found until then.
NameTable ListNames(std::string_view spec, int attrFilter);

// How PickMatchingFile draws its window.
struct PickerLook {
  int top = 0, left = 0, bottom = 0;  // the interior: rows top to bottom, columns left to left + 13
  int style = 0;                      // as for DrawFramedWindow
  std::uint8_t frameAttr = 0;         // split into the frame's colours; also the scroll bar
  std::uint8_t itemAttr = 0;          // the rows
  std::uint8_t barAttr = 0;           // the highlighted row and the empty-list notice
  int titleFg = 0;
  int explode = 0, shadow = 0;  // as for DrawFramedWindow
};

// FILEMENU: lets the user pick one of the names matching spec in a framed window. On
// return spec is the chosen name (trailing spaces removed, in the case it was listed
// in) or empty when the user cancelled.
void PickMatchingFile(std::string& spec, int attrFilter, const PickerLook& look,
                      std::string_view title);

// The viewer's picker: rows 10 to 21, columns 11 to 24, twelve names at a time,
// cyan frame, green names, black on green bar, yellow title.
void PickFile(std::string& spec, std::string_view title);

}  // namespace dialogs
