// What every program of the suite does first: the drive map from the environment, the
// console, and the command tail as DOS hands it over.
#pragma once

#include <string>
#include <string_view>

namespace console {

// Ignores SIGXFSZ, reads ZEK_DRIVES and starts the console. False, with one line on
// stderr naming the program, when the drive map is malformed; the console is then not
// started.
bool StartProgram(std::string_view programName);

// The arguments joined by single blanks, as DOS gives a program its command line.
std::string CommandTail(int argc, char** argv);

}  // namespace console
