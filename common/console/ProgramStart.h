// What every program of the suite does first: the drive map from the environment, the
// console, and the command tail as DOS hands it over.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace console {

// Ignores SIGXFSZ, reads ZEK_DRIVES and starts the console. False, with one line on
// stderr naming the program, when the drive map is malformed; the console is then not
// started.
bool StartProgram(std::string_view programName);

// Work in batches frees a megabyte or so and asks for it again straight after: the
// freed heap is kept and large buffers come from it, rather than mapped, given back
// and faulted in afresh each time (a parse or a packet import a few times over).
void KeepFreedHeap();

// The exit statuses of RunGuarded's two ends other than the program's own.
inline constexpr int kProgramFaultStatus = 1;
inline constexpr int kNoMoreKeysStatus = 3;

// Runs a started program's body and ends the console, returning the body's status.
// An exception the body lets out still ends the console (the terminal given back, or
// without one the last screen printed), then one line "<program>: <why>" goes to
// stderr and the status is kProgramFaultStatus; a run without a terminal that still
// waits for keys once its keys ran out ends so with kNoMoreKeysStatus.
int RunGuarded(std::string_view programName, const std::function<int()>& body);

// The arguments joined by single blanks, as DOS gives a program its command line.
std::string CommandTail(int argc, char** argv);

}  // namespace console
