// zekvsave's screen: the headers of the messages captured this session, read
// from the SavedList in the data directory and paged through on the text screen.
#pragma once

#include <string_view>

namespace savedlist {

// The text the path field holds until the setup program has written it.
inline constexpr std::string_view kNotSetUpText = "This should be a path";

// Runs the whole program on a started console with ProgramDir as the install-path
// record gives it: the notice row, then the list until Esc, or the setup message
// or the error screen. Host faults end in the error screen, never escape.
void ViewSavedList(std::string_view programDir);

}  // namespace savedlist
