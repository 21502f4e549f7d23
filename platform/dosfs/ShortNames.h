// 8.3 names for host names: the upper-case form of a name that already is one, and
// a stable short alias ("FIRSTN~1.LAS") for one that is not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dosfs::detail {

// 1-8 name characters, optionally a dot and 1-3 extension characters, all of them
// legal in a DOS name (letters of either case count).
bool IsShortName(std::string_view name);
// The names DOS lists for the entries of one folder, in the order given. The host
// names must be the folder's complete listing in sorted order, so that the aliases
// come out the same every time.
std::vector<std::string> DosNamesOf(const std::vector<std::string>& sortedHostNames);

}  // namespace dosfs::detail
