// 8.3 names, short aliases and wildcard matching.
#include "platform/dosfs/DosNames.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/dosfs/dosfs.h"

namespace dosfs {
namespace names {
namespace {

// Decides which host names are already 8.3 names, makes numbered aliases for the others and
// matches names against DOS patterns. DosNamesOf first reserves the valid names, then cuts the
// rest into parts with AliasPartsOf and tries numbers through AliasName until one is free.
// WildcardMatch works apart from that, comparing pattern and name as fixed fields of 8 and 3
// characters.
bool IsLegalChar(unsigned char ch) {
  if (ch >= 128) return true;
  if (std::isalnum(ch)) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(ch)) != std::string_view::npos;
}

std::string LegalUpper(std::string_view text) {
  std::string out;
  for (char ch : text)
    if (IsLegalChar(static_cast<unsigned char>(ch))) out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

struct AliasParts {
  std::string base;  // up to 6 characters
  std::string ext;   // up to 3 characters
};

AliasParts AliasPartsOf(std::string_view host) {
  const std::size_t dot = host.rfind('.');
  // A leading dot starts no extension: ".profile" yields base "PROFIL" and no extension, while
  // "archive.tar.gz" splits at its last dot into "ARCHIV" and "GZ".
  const bool hasExt = dot != std::string_view::npos && dot > 0;
  std::string base = LegalUpper(hasExt ? host.substr(0, dot) : host);
  std::string ext = hasExt ? LegalUpper(host.substr(dot + 1)) : std::string();
  // A name with only a legal extension still gets an alias, as "+.txt" becomes "_~1.TXT". An empty
  // base tells DosNamesOf to leave the name out.
  if (base.empty()) base = ext.empty() ? std::string() : "_";
  return {base.substr(0, 6), ext.substr(0, 3)};
}

std::string AliasName(const AliasParts& parts, int number) {
  const std::string tail = "~" + std::to_string(number);
  // The base gives way as the number grows, keeping 8 characters at most: "ARCHIV~1", then
  // "ARCHI~10".
  std::string name = parts.base.substr(0, 8 - tail.size()) + tail;
  if (!parts.ext.empty()) name += "." + parts.ext;
  return name;
}

}  // namespace

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

bool IsValid83(std::string_view name) {
  if (name.empty() || name.size() > 12) return false;
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  auto legal = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(),
                       [](char ch) { return IsLegalChar(static_cast<unsigned char>(ch)); });
  };
  // A second dot is refused here, since it falls in the extension and is no legal character.
  return legal(base) && legal(ext);
}

std::vector<HostName> DosNamesOf(std::vector<std::string> hostNames) {
  // Sorting makes the numbering independent of the order in which the host returns names.
  std::sort(hostNames.begin(), hostNames.end());
  std::set<std::string> taken;
  for (const std::string& host : hostNames)
    if (IsValid83(host)) taken.insert(Upper(host));

  std::map<std::pair<std::string, std::string>, int> lastNumber;
  std::vector<HostName> result;
  for (const std::string& host : hostNames) {
    if (IsValid83(host)) {
      result.push_back({host, Upper(host)});
      continue;
    }
    const AliasParts parts = AliasPartsOf(host);
    if (parts.base.empty()) continue;
    int& number = lastNumber[{parts.base, parts.ext}];
    std::string alias;
    // With a real "PROGRA~1" present, "Program Files" fails at 1 and becomes "PROGRA~2".
    do alias = AliasName(parts, ++number);
    while (taken.count(alias));
    // Different bases can meet once shortened: "ABCDEF" and "ABCDEG" both give "ABCDE~10".
    taken.insert(alias);
    result.push_back({host, alias});
  }
  return result;
}

}  // namespace names

namespace {

// The 11-character field form of a name or pattern: "*" fills its field with "?".
std::string FieldForm(std::string_view text) {
  std::string_view base = text;
  std::string_view ext;
  const std::size_t dot = text.find('.');
  if (dot != std::string_view::npos) {
    base = text.substr(0, dot);
    ext = text.substr(dot + 1);
  }
  auto field = [](std::string_view part, std::size_t width) {
    std::string out;
    for (char ch : part) {
      if (out.size() == width) break;
      if (ch == '*') {
        out.append(width - out.size(), '?');
        break;
      }
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    // Blank padding lets "?" match a missing character, so "A?" matches "A". It also means "*"
    // without a dot matches only names without an extension.
    out.resize(width, ' ');
    return out;
  };
  return field(base, 8) + field(ext, 3);
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // These two names would split into blank fields, so they match only themselves or a pattern of
  // all wildcards such as "*.*".
  if (name == "." || name == "..") return pattern == name || FieldForm(pattern) == std::string(11, '?');
  const std::string p = FieldForm(pattern);
  const std::string n = FieldForm(name);
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

}  // namespace dosfs
