// DOS 8.3 names: which host names are valid 8.3 names, the short aliases of those
// that are not, and wildcard matching as DOS does it (by 8 + 3 character fields).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dosfs::names {

std::string Upper(std::string_view text);
// A host name that DOS can show as it is (upper-cased): 1-8 name characters, an
// optional dot and 1-3 extension characters, all of them legal in DOS names.
bool IsValid83(std::string_view hostName);

struct HostName {
  std::string host;  // the name on the host file system
  std::string dos;   // the name DOS lists it under
};
// The DOS names of a directory's host names: valid 8.3 names upper-cased, the others
// under aliases "FIRSTN~1.LAS" numbered in host-name order among those sharing a
// prefix, skipping numbers that a real 8.3 name already takes. Names with no legal
// character at all get no DOS name and are left out. Sorted by host name.
std::vector<HostName> DosNamesOf(std::vector<std::string> hostNames);

}  // namespace dosfs::names
