// The conference list: the conference files "(*.txt" of a data directory, each
// with its BBS line and description, ordered by the BBS's line in the registry,
// and the text of each list line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace checker {

struct ConferenceEntry {
  std::string bbsLine;      // line 2 of the file
  std::string description;  // line 6 from its "Conf:" on, leading blanks removed
};

// Every conference file of fileDir's "zekdat" subdirectory (fileDir without its
// trailing backslash) in the order the directory lists them. Empty when no file
// matches, the search fails, or a file cannot be read or has fewer than 6 lines.
std::optional<std::vector<ConferenceEntry>> CollectConferenceEntries(std::string_view fileDir);

// One line of the list: an entry and the registry line (1-based) holding its BBS line.
struct ListItem {
  std::size_t entry;
  int registryLine;
};

// For each registry line in order, the entries whose BBS line equals it, in
// collection order. Entries of BBS lines that are in no registry line are left out.
std::vector<ListItem> ListOrder(const std::vector<std::string>& registryLines,
                                const std::vector<ConferenceEntry>& entries);

// The shortest BBS line the list can show: its last 6 characters are cut off.
constexpr std::size_t kMinListedBbsLine = 6;

// The BBS line less its last 6 characters, "(", the BbsNumber (registry line - 2) in
// number form (sign or space, digits, space), ")", " ---> ", the description. The
// BBS line must be at least kMinListedBbsLine long.
std::string ListLine(const ConferenceEntry& entry, int registryLine);

}  // namespace checker
