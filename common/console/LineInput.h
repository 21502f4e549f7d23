// The one-line input field.
#pragma once

#include <string>

namespace console {

// The program-wide answer text the viewer's callers hand to LineInput, emptied
// before each question.
extern std::string InputBuffer;

// Edits one line at the cursor over a field of maxLen small squares. mode 1
// accepts every printable character; any other mode only space, punctuation and
// digits up to "9". A non-empty text on entry is offered as typed input. Enter
// (with something typed) accepts, Backspace erases, Esc returns an empty text.
// The cursor is hidden afterwards.
void LineInput(int maxLen, std::string& text, int mode);

}  // namespace console
