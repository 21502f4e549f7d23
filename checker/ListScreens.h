// The screens of the conference list: the scrolling viewer of the list file
// "zeksbbs.dat" with its notice row, and the text screen that tells why the list
// could not be printed or shown.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace checker {

// The most lines the viewer's line index holds.
constexpr std::size_t kMaxListLines = 16384;

// Shows "zeksbbs.dat" of the program directory on the text screen until Esc, then
// deletes it. A list too long for the line index, or a file that cannot be read, ends
// in the failure screen instead; the file is deleted all the same.
void ViewConferenceList(std::string_view programDir);

// Three bells, the cleared 80-column screen with the reason's lines, two empty lines
// and " Press any key to return to ZEKVIEW.", then a wait for any key.
void ShowListFailure(std::initializer_list<std::string_view> reason);

inline constexpr std::string_view kPrinterNotReady = " Your Printer is not ready!";

}  // namespace checker
