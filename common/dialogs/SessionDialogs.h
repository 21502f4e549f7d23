// The viewer's four fixed screens that stand apart from its message display:
// the first-run name question, the help screen, the closing screen of a session
// and the question whether to erase the conference files after archiving.
#pragma once

#include <string>
#include <string_view>

namespace dialogs {

// The result AskEraseConferences gives when it erased the conference files.
inline constexpr std::string_view kStartOver = "Start Over";

// Asks for the first name in the caller's colours. A name given is proper-cased
// (ProperCaseName) and written to "zekview.dat", with "NO" to "online.dat", both in the
// current directory; Esc writes nothing. Write faults raise dosfs::DosFault.
void AskFirstName();

// Shows the help screen image "zekhelp.001" (from the current directory) in
// text mode until a key is pressed, then discards the keys typed meanwhile.
// A missing image raises dosfs::DosFault (53).
void ShowHelp();

// The closing animation: shutters from the top and bottom edges, the ended
// message on row 13, wiped from both ends. Leaves every cell a full block in
// dark grey on black.
void SessionEndedScreen();

// Asks, naming the user, whether to erase the conference files. On Y or y it
// changes to the data directory "zekdat" below the current one, deletes every
// file there whose name begins with "(" and sets result to "Start Over"; any
// other answer changes nothing. A missing data directory or a file that cannot
// be deleted raises dosfs::DosFault.
void AskEraseConferences(std::string_view name, std::string& result);

}  // namespace dialogs
