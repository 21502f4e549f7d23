// Goto (key "G"): the user types a message number, or "-" or "+" to go back to where
// the last jump to the first or last message started.
#pragma once

#include <functional>
#include <string_view>

#include "session/Session.h"

namespace viewer {

// The viewer's recolouring before a dialog (the caller's DimMessageText).
using DimText = std::function<void(Session& session)>;

// The longest answer: as many characters as MessageCount has digits, 5 at most.
int GotoAnswerLength(int messageCount);
// The message an answer leads to: exactly "-" or "+" gives savedMsg, anything else its
// number rounded to a whole one (text without digits is 0), always within
// 1..messageCount.
int GotoTarget(std::string_view answer, int messageCount, int savedMsg);

// Asks in the standard dialog over the dimmed text, then puts the screen back. False,
// with CurrentMsg and the page untouched and the colour 7 on 1, when nothing was typed
// (Esc, or Enter on the empty field); true when CurrentMsg was set, for the caller to
// show it from its first line. InputBuffer holds the answer either way.
bool GotoMessage(Session& session, int SavedMsg, const DimText& DimMessageText);

}  // namespace viewer
