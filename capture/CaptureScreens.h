// Everything zekrep shows: the working screen, its two counts, and the screens of
// the runs that cannot file the message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace capture {

// Row 1 title bar, row 25 notice.
void ShowTitle();
void ShowWorking();
void ShowSavedCount(std::int64_t savedCount);
void ShowLineCount(std::int64_t lineCount);

// "CURRENT.MSG" cannot be read: explains how the program is started, waits for a key.
void ShowNotStartedByReader();
// "CURRENT.MSG" is there but refused: a device or a pipe, or too large for a message;
// reason says which.
void ShowMessageUnreadable(std::string_view reason);
// "CURRENT.MSG" has fewer lines than a HeaderBlock.
void ShowMessageTooShort(std::int64_t lineCount);
// The install path record holds the not-set-up text.
void ShowSetupNotRun();
// The install path record leads to another folder than the program's install: the
// lines say which install to set up again.
void ShowMisdirectedRecord(const std::vector<std::string>& lines);
// The data directory or "CONFDATE.DAT" is missing or unreadable.
void ShowMustRunSetup();
// Another program kept the capture files for the whole wait; nothing was saved.
void ShowCaptureBusy();
// A change cut short earlier could not be undone; nothing was saved.
void ShowNotRecovered();
// The capture file or the saved list holds the most messages they can.
void ShowCaptureFull();
// Writing the capture failed; restored tells whether every file was put back.
void ShowNotSaved(std::string_view reason, bool restored);

}  // namespace capture
