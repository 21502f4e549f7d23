// The spellings of a name that differ from it only in the case of ASCII letters, in
// byte order. Trying them one by one finds the first host name that matches without
// regard to case, with a handful of lookups however large the folder.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dosfs::detail {

enum class SpellingSearch { Accepted, NoneAccepted, TooManySpellings };

// Hands visit each spelling of name in byte order (all capitals first) until visit
// accepts one. A name with more spellings than maxSpellings (2 to the number of its
// letters) has too many to try: nothing is visited.
SpellingSearch ForEachCaseSpelling(std::string_view name, std::size_t maxSpellings,
                                   const std::function<bool(const std::string&)>& visit);

}  // namespace dosfs::detail
