// Reading a member of a ZIP archive the archiver wrote, for a program that must know
// what an archive already holds before it is updated.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The bytes of the member named memberName (without regard to case) in the archive at dosPath; none
// when the archive or the member is missing or cannot be read.
std::optional<std::string> ReadArchiveMember(std::string_view dosPath, std::string_view memberName);

}  // namespace shell
