// Host facts that DOS paths cannot carry: where the running program's file lies, and
// whether two host paths lead to one entry whatever names or links lead there.
#pragma once

#include <optional>
#include <string>

namespace dosfs {

// The host folder of the running program's file, links resolved; empty when the
// system does not tell (no /proc).
std::optional<std::string> RunningProgramFolder();

// True when both host paths exist and lead to one entry (the same device and inode).
bool SameHostEntry(const std::string& a, const std::string& b) noexcept;

}  // namespace dosfs
