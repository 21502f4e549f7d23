// The check of a message file about to be filed into conferences: every BBS line
// (line 2 of each message) that the registry "zekbbs.dat" does not hold yet is
// appended to it, in order of first appearance, and "zekbbs.bak" is refreshed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checker/CheckerStart.h"

namespace checker {

// The BBS lines to append: each line of bbsLines that is in no line of the registry
// and did not occur earlier in bbsLines, in the order of bbsLines. Lines are compared
// as exact bytes. Any text can be registered, "nope" too.
std::vector<std::string> NewBbsLines(const std::vector<std::string>& bbsLines,
                                     const std::vector<std::string>& registryLines);

// The whole check, from "Checking for New BBS'" on. NothingToSee when the request,
// the index files or the message file are missing or short, or a read or write fails;
// the registry and its backup then hold what they held before: the new lines and the
// backup are one journaled operation.
ModeEnd CheckMode(std::string_view programDir);

}  // namespace checker
