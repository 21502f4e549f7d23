// The viewer screen: the green title bar with the message number and the clock, the
// message in the text window of rows 2-24, the status line at row 25; and the three
// entry points that put a message on it (ShowMessage, ContinuePage, TitleAndWaitKey).
#pragma once

#include <string>

#include "session/Flow.h"
#include "session/Session.h"

namespace viewer {

inline constexpr std::string_view kStatusKeys = "(S)earch  (A)nsi  (H)elp  (D)os  (G)oto";
inline constexpr std::string_view kTitleMenu = "(F)ile   (M)ark   (P)rint   (W)rite   (X)Merge    ";
// The menu words after a count too long for the menu's column 23.
inline constexpr std::string_view kShortTitleMenu = "(F)ile (M)ark (P)rint (W)rite (X)Merge";

// The screen a load ends with: title bar, clock set up, status line, text window
// cleared. The loader then reopens the file at message 1.
void BuildViewerScreen(const Session& session);

// " message# 3 of 10      ": each number with a blank either side.
std::string MessageCountText(int currentMsg, int messageCount);

// Columns 1-72 of the title bar: the count, then the menu from column 23; a count that
// reaches column 23 stays whole and the short menu follows it, so the clock still fits.
std::string TitleBarText(int currentMsg, int messageCount);

// Rows 2-24 cleared for the message now in MsgLines, row 25 written again, the clock
// running; then the page is filled.
[[nodiscard]] Next ShowMessage(Session& session);

// Puts lines after LineCursor on the page until it is full or the message ends, then
// goes to the title and the key wait.
[[nodiscard]] Next ContinuePage(Session& session);

// The title bar in the colour of the file and the hit, the hit marker, HitFlag reset.
void DrawTitleBar(Session& session);

}  // namespace viewer
