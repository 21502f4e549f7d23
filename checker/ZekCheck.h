// zekcheck: the keeper of the BBS registry "zekbbs.dat" and the lister of the
// conference files. One start-up (title picture, registry created when missing),
// then the check of a message file's BBS lines or the conference list.
#pragma once

#include <string_view>

namespace checker {

// The argument, leading blanks removed and upper-cased, is exactly "PRINT".
bool IsListArgument(std::string_view argument);

// Runs the whole program on a started console. programDir is ProgramDir with its
// trailing backslash, or empty for the current directory (the program's own case:
// its files are opened by bare name). Every failure ends in one of the program's
// screens; nothing escapes but faults of the console itself.
void RunZekCheck(std::string_view argument, std::string_view programDir);

}  // namespace checker
