// The colours of the message text by its selection state, and the two routines that
// recolour the text already on the screen: one before a dialog opens over it, one
// after a state changed. Both work on the whole screen by attribute, never by line.
#pragma once

#include "session/Session.h"

namespace viewer {

// The foreground of the message text on blue: light grey plain, black marked, light red
// tagged for merging.
int MessageTextForeground(MsgStateValue state);
inline constexpr int kMessageTextBackground = 1;

// Sets the current colour to the text colour of CurrentMsg's state.
void SetMessageTextColour(const Session& session);

// Before a dialog: plain text dims to dark grey on black; a marked message stays as it
// is; a tagged message loses its tag (state Nothing) and its text turns light grey.
void DimMessageText(Session& session);

// After CurrentMsg's state changed: saves the screen in ScreenSaveA, then turns the
// text to the state's colour. A tagged message's text turns light red from either
// colour it may have had (plain or marked), so a mark replaced by the tag shows too;
// a plain one's turns light grey from marked or tagged.
void RecolorMessageText(Session& session);

}  // namespace viewer
