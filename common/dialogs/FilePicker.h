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

// FILEMENU: lets the user pick one of the names matching spec. The window's interior is
// rows top to bottom, columns left to left + 13; style, explode, shadow and
// title are as for DrawFramedWindow, frameAttr is split into its colours and also
// draws the scroll bar, itemAttr the rows, barAttr the highlighted row and the
// empty-list notice. On return spec is the chosen name (trailing spaces removed,
// in the case it was listed in) or empty when the user cancelled.
void PickMatchingFile(std::string& spec, int attrFilter, int top, int left, int bottom, int style,
                      std::uint8_t frameAttr, std::uint8_t itemAttr, std::uint8_t barAttr,
                      int titleFg, std::string_view title, int explode, int shadow);

// The viewer's picker: rows 10 to 21, columns 11 to 24, twelve names at a time,
// cyan frame, green names, black on green bar, yellow title.
void PickFile(std::string& spec, std::string_view title);

}  // namespace dialogs
