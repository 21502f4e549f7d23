// Case spellings as a count: bit i, from the most significant, tells whether the i-th
// letter is small. Capitals sort before small letters, so counting up walks the
// spellings in byte order.
#include "platform/dosfs/CaseSpellings.h"

#include <cstddef>
#include <vector>

#include "platform/text/Ascii.h"

namespace dosfs::detail {
namespace {

// Beyond this many letters the count of spellings would not fit the counter.
constexpr std::size_t kMaxLetters = 30;

char InCase(char letter, bool small) {
  return small ? ascii::ToLower(letter) : ascii::ToUpper(letter);
}

}  // namespace

SpellingSearch ForEachCaseSpelling(std::string_view name, std::size_t maxSpellings,
                                   const std::function<bool(const std::string&)>& visit) {
  std::vector<std::size_t> letters;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (ascii::IsLetter(name[i])) letters.push_back(i);
  }
  if (letters.size() > kMaxLetters) return SpellingSearch::TooManySpellings;
  const std::size_t count = std::size_t{1} << letters.size();
  if (count > maxSpellings) return SpellingSearch::TooManySpellings;
  std::string spelling(name);
  for (std::size_t n = 0; n < count; ++n) {
    for (std::size_t bit = 0; bit < letters.size(); ++bit) {
      const bool small = ((n >> (letters.size() - 1 - bit)) & 1) != 0;
      spelling[letters[bit]] = InCase(spelling[letters[bit]], small);
    }
    if (visit(spelling)) return SpellingSearch::Accepted;
  }
  return SpellingSearch::NoneAccepted;
}

}  // namespace dosfs::detail
