// The selection states from the keyboard: marking (M), the merge tag (X), the two
// views "Viewing Marked" and "Viewing Searched" with their status texts, and the
// steps between the marked or found messages. Each operation changes the session's
// states and says what the viewer does next; none redraws the message.
#pragma once

#include "session/Session.h"

namespace output {

using viewer::Session;

// Key M: 0 <-> 1 and 2 <-> 3, MarkedExist set when a message becomes marked; a
// tagged message is left alone. The text is recoloured.
void ToggleMark(Session& session);

// MarkedExist := true (and "Viewing Searched" off) when any message is marked; else
// MarkedExist := false and the notice that the queue holds none.
void MarkedMessagesCheck(Session& session);

// The status texts at row 25, column 60, and the switches of Alt+S and Alt+M.
void SearchedViewOn(Session& session);  // SearchWord := LastSearchWord
void SearchedViewOff(Session& session);
void EmptySearchQueueNotice(Session& session);
void MarkedViewOn(Session& session);
void MarkedViewOff(Session& session);

// Marked stepping (Right: +1, Left: -1) and found stepping. True when a message was
// found: CurrentMsg is set and the page starts from its first line; false leaves the
// message as it is, the clamped cursor kept.
[[nodiscard]] bool StepMarked(Session& session, int direction);
[[nodiscard]] bool StepFound(Session& session, int direction);

// The current message carries the merge tag.
bool CurrentIsTagged(const Session& session);

// X on a message not tagged: the tag replaces whatever state it had, the text turns
// light red, and the merge check follows.
void TagForMerge(Session& session);

// X on a tagged message, and the dimming before Goto: the dimming takes the tag off,
// and the merge check follows, so merge mode ends with the last tag.
void DimAndUntag(Session& session);

// MergeMode := whether any message carries the tag; true for merge mode.
bool MergeCheck(Session& session);

// The merge loop's four-line warning for a key it does not take.
void MergeWarning(const Session& session);

// Asked by the parse once it found a message with a state: true to go on without the
// marks, false to stop.
[[nodiscard]] bool AskIgnoreMarks(Session& session);

}  // namespace output
