// The search loop: every message from the starting one to the last is scanned for
// SearchWord on the graphics screen, with its progress lines. The advising modes record
// each unmarked message that holds the word as a hit and count it; the others stop at
// the first message that holds it and show it.
#pragma once

#include <string_view>

#include "session/Flow.h"
#include "session/Session.h"

namespace output {

enum class SearchMode {
  FullAdvise = 1,
  HeaderAdvise = 2,
  FullFirst = 3,
  HeaderFirst = 4,
};

// The lines of a message's HeaderBlock.
inline constexpr int kHeaderLines = 7;

// Whether the line holds the word (upper case) anywhere, its letters a-z compared as
// capitals; every other byte, NUL and CP437 letters included, as it is.
bool LineHoldsWord(std::string_view line, std::string_view upperWord);

// The message the loop starts at: 1 from the first or the last message (or beyond),
// else the one after CurrentMsg.
int SearchStart(int currentMsg, int messageCount);

// Runs the loop for SearchWord (already set) and gives ShowMessage: the message found,
// or the last message scanned. A key pressed meanwhile stops it after the current
// message. The screen is presented at most once a tick while the loop runs.
[[nodiscard]] viewer::Next SearchLoop(viewer::Session& session, SearchMode mode);

}  // namespace output
