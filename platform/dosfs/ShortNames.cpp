// Short names and aliases. An alias is the first 6 legal characters of the name,
// "~", a number, and the first 3 legal characters of the last extension; numbers
// count up per 6-character stem in sorted host-name order and skip any name the
// folder already holds, so they depend on the folder's contents alone.
#include "platform/dosfs/ShortNames.h"

#include <map>
#include <set>
#include <utility>

#include "platform/text/Ascii.h"

namespace dosfs::detail {
namespace {

constexpr std::size_t kNameChars = 8;
constexpr std::size_t kExtChars = 3;
constexpr std::size_t kStemChars = 6;

bool IsLegalNameChar(char c) {
  if (ascii::IsLetter(c) || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

bool IsLegalPart(std::string_view part, std::size_t minChars, std::size_t maxChars) {
  if (part.size() < minChars || part.size() > maxChars) return false;
  for (char c : part) {
    if (!IsLegalNameChar(c)) return false;
  }
  return true;
}

// The first `count` legal characters of text, upper-cased.
std::string LegalPrefix(std::string_view text, std::size_t count) {
  std::string result;
  for (char c : text) {
    if (result.size() == count) break;
    if (IsLegalNameChar(c)) result += ascii::ToUpper(c);
  }
  return result;
}

struct AliasParts {
  std::string stem;
  std::string ext;
};

// Leading dots are no part of the name ("." files are hidden, not nameless).
AliasParts SplitForAlias(std::string_view hostName) {
  std::size_t start = hostName.find_first_not_of('.');
  std::string_view name = start == std::string_view::npos ? "" : hostName.substr(start);
  std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {LegalPrefix(name, kStemChars), ""};
  return {LegalPrefix(name.substr(0, dot), kStemChars),
          LegalPrefix(name.substr(dot + 1), kExtChars)};
}

std::string FormAlias(const AliasParts& parts, int number) {
  std::string tail = "~" + std::to_string(number);
  std::string alias = parts.stem.substr(0, kNameChars - std::min(tail.size(), kNameChars)) + tail;
  if (!parts.ext.empty()) alias += "." + parts.ext;
  return alias;
}

}  // namespace

bool IsShortName(std::string_view name) {
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return IsLegalPart(name, 1, kNameChars);
  return IsLegalPart(name.substr(0, dot), 1, kNameChars) &&
         IsLegalPart(name.substr(dot + 1), 1, kExtChars);
}

std::vector<std::string> DosNamesOf(const std::vector<std::string>& sortedHostNames) {
  std::vector<std::string> dosNames(sortedHostNames.size());
  std::set<std::string> taken;
  // Host names that differ only in case would list under one DOS name; the first in
  // host-name order keeps it (the one a case-blind lookup finds), the others get aliases.
  for (std::size_t i = 0; i < sortedHostNames.size(); ++i) {
    if (!IsShortName(sortedHostNames[i])) continue;
    std::string dosName = ascii::UpperCased(sortedHostNames[i]);
    if (taken.insert(dosName).second) dosNames[i] = std::move(dosName);
  }
  std::map<std::string, int> lastNumber;
  for (std::size_t i = 0; i < sortedHostNames.size(); ++i) {
    if (!dosNames[i].empty()) continue;
    AliasParts parts = SplitForAlias(sortedHostNames[i]);
    int& number = lastNumber[parts.stem];
    std::string alias;
    do {
      alias = FormAlias(parts, ++number);
    } while (taken.count(alias) != 0);
    taken.insert(alias);
    dosNames[i] = alias;
  }
  return dosNames;
}

}  // namespace dosfs::detail
