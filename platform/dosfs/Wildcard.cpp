// DOS wildcard matching. Pattern and name are laid out in the 11-character form of a
// directory entry (8 name, 3 extension, space-padded); "*" fills the rest of its part
// with "?", and "?" matches any character, padding included, so "?" also matches no
// character at the end of a part and "*.*" matches names without an extension.
#include <array>

#include "platform/dosfs/dosfs.h"
#include "platform/text/Ascii.h"

namespace dosfs {
namespace {

constexpr std::size_t kNameWidth = 8;
constexpr std::size_t kExtWidth = 3;
using EntryForm = std::array<char, kNameWidth + kExtWidth>;

void FillPart(std::string_view part, char* out, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    if (i < part.size() && part[i] == '*') {
      for (; i < width; ++i) out[i] = '?';
      return;
    }
    out[i] = i < part.size() ? part[i] : ' ';
  }
}

EntryForm ToEntryForm(std::string_view text) {
  EntryForm form;
  const std::string upper = ascii::UpperCased(text);
  std::string_view name = upper;
  std::string_view ext;
  // "." and ".." are whole names, as the directory stores them.
  if (upper != "." && upper != "..") {
    std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) {
      ext = name.substr(dot + 1);
      name = name.substr(0, dot);
    }
  }
  FillPart(name, form.data(), kNameWidth);
  FillPart(ext, form.data() + kNameWidth, kExtWidth);
  return form;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  const EntryForm wanted = ToEntryForm(pattern);
  const EntryForm given = ToEntryForm(name);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i] != '?' && wanted[i] != given[i]) return false;
  }
  return true;
}

}  // namespace dosfs
