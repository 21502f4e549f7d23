// The shared ASCII operations: only a-z and A-Z change case, every other byte
// stays; words are split at runs of spaces and tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Ascii.h"

namespace {

TEST(Ascii, CaseChangesTheAsciiLettersOnly) {
  // The bytes beside the letter ranges ('@', '[', '`', '{') and CP437 letters stay.
  const std::string mixed = "@AZ[`az{09 \x82\x81\x9a";
  EXPECT_EQ(ascii::UpperCased(mixed), "@AZ[`AZ{09 \x82\x81\x9a");
  EXPECT_EQ(ascii::UpperCased(""), "");
  std::string lowered;
  for (char c : mixed) lowered += ascii::ToLower(c);
  EXPECT_EQ(lowered, "@az[`az{09 \x82\x81\x9a");
  for (char c : mixed) EXPECT_EQ(ascii::IsLetter(c), ascii::ToUpper(c) != ascii::ToLower(c)) << c;
}

TEST(Ascii, SplitOnBlanksKeepsTheWordsInOrder) {
  using Words = std::vector<std::string>;
  struct Case {
    const char* line;
    Words words;
  } const cases[] = {
      {"", {}},
      {" \t  ", {}},
      {"lp", {"lp"}},
      {"COPY a.txt  b.txt", {"COPY", "a.txt", "b.txt"}},
      {"\t lpr -P\tdesk ", {"lpr", "-P", "desk"}},
      {"x\ny", {"x\ny"}},  // only spaces and tabs are blanks
  };
  for (const Case& c : cases)
    EXPECT_EQ(ascii::SplitOnBlanks(c.line), c.words) << '"' << c.line << '"';
}

}  // namespace
