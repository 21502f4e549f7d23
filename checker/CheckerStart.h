// What both modes of zekcheck share: the title picture on the graphics screen, the
// registry made when it is missing, and the nothing-to-see stop that ends every
// failure of the start-up and of the check.
#pragma once

#include <string>
#include <string_view>

namespace checker {

// How a mode ended: by itself, or through the nothing-to-see stop.
enum class ModeEnd { Done, NothingToSee };

// programDir + name: a file of the program directory (bare when programDir is empty).
std::string ProgramFile(std::string_view programDir, std::string_view name);

// The graphics screen with "zekview.pic". A missing or unreadable picture leaves the
// screen blank: the picture only decorates, so the program goes on without it.
void ShowTitlePicture(std::string_view programDir);

// Creates "zekbbs.dat" holding its warning line when no such file is found; false
// when it cannot be created.
bool EnsureBbsRegistry(std::string_view programDir);

// Rolls back a change that a program of the suite left half-done when it died. When
// that cannot be done, says so at text row 20 (with the bell and the nothing-to-see
// wait) and leaves the journal for the next start; the program then goes on.
void RecoverInterruptedChange(std::string_view programDir);

// The bell, "Nothing to see..." at text row 22 and a wait of 36 ticks.
void NothingToSee();

}  // namespace checker
