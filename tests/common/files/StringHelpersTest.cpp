// The byte-string helpers, as one table of cases rendered to text.
#include <gtest/gtest.h>

#include <functional>

#include "common/files/StringHelpers.h"

namespace {

using files::FieldSpan;
using files::LastPosition;

// Puts helpers with different signatures through one table by rendering each result as text. An
// entry holds a label, a closure that calls the helper and the text it should give. Cased, Removed
// and Field turn edits in place and output parameters into returned strings, so a single loop can
// compare them all. Positions are counted from 1, and 0 stands for not found.
struct Case {
  const char* what;
  // A closure delays the call until the test runs, so the helper is not called while the table is
  // being built at program start.
  std::function<std::string()> run;
  std::string expected;
};

// The text is taken by value, so the helper edits a copy and table entries can pass literals.
std::string Cased(void (*operation)(std::string&), std::string text) {
  operation(text);
  return text;
}

// The returned length is shown beside the text, so a length that disagrees with the edited string
// is caught as well.
std::string Removed(std::string text, std::string_view set) {
  int length = files::RemoveChars(text, set);
  return std::to_string(length) + " " + text;
}

std::string Field(std::string_view text, std::string_view delim, int n) {
  // 99 is a marker. For an empty delimiter or field 0, FieldSpan sets the length to -1 and leaves
  // the start alone, which renders as "99,-1".
  int start = 99;
  int length = 99;
  FieldSpan(text, delim, n, start, length);
  return std::to_string(start) + "," + std::to_string(length);
}

// In "a,b,,d" the commas stand at 2, 4 and 5, so field 3 is empty at 5 and field 4 is the "d" at
// 6; asking for field 5 gives 6 again with length 0. ProperCaseName puts II, III or IV in capitals
// only as a whole last word with at least two words before it: "john paul ii" gets its II, while
// "john ii" becomes "John Ii".
const Case kCases[] = {
    {"ProperCase after punctuation", [] { return Cased(files::ProperCase, "o'brien-smith"); },
     "O'Brien-Smith"},
    {"ProperCase inner capital", [] { return Cased(files::ProperCase, "mcdonald"); }, "Mcdonald"},
    {"ProperCase after digit", [] { return Cased(files::ProperCase, "2nd street"); }, "2nd Street"},
    {"ProperCase upper word", [] { return Cased(files::ProperCase, "JOHN"); }, "John"},
    {"ProperCaseName suffix II", [] { return Cased(files::ProperCaseName, "john paul ii"); },
     "John Paul II"},
    {"ProperCaseName suffix III", [] { return Cased(files::ProperCaseName, "MARY ANN III"); },
     "Mary Ann III"},
    {"ProperCaseName suffix IV", [] { return Cased(files::ProperCaseName, "a b iv"); }, "A B IV"},
    {"ProperCaseName one space", [] { return Cased(files::ProperCaseName, "john ii"); }, "John Ii"},
    {"ProperCaseName not in list", [] { return Cased(files::ProperCaseName, "henry the viii"); },
     "Henry The Viii"},
    {"ProperCaseName suffix inside word", [] { return Cased(files::ProperCaseName, "jo an kiii"); },
     "Jo An Kiii"},
    {"UpperCase ASCII only", [] { return Cased(files::UpperCase, "ab\x82z 9-y"); }, "AB\x82Z 9-Y"},
    {"RemoveChars spaces", [] { return Removed("A   .B  ", " "); }, "3 A.B"},
    {"RemoveChars each of set", [] { return Removed("a-b.c-d", "-."); }, "4 abcd"},
    {"RemoveChars empty set", [] { return Removed("a b", ""); }, "3 a b"},
    {"RemoveChars empty text", [] { return Removed("", "x"); }, "0 "},
    {"Reverse odd", [] { return Cased(files::Reverse, "abcde"); }, "edcba"},
    {"Reverse even", [] { return Cased(files::Reverse, "abcd"); }, "dcba"},
    {"Reverse empty", [] { return Cased(files::Reverse, ""); }, ""},
    {"LastPosition last backslash",
     [] { return std::to_string(LastPosition("\\DIR\\SUB\\FILE", "\\")); }, "9"},
    {"LastPosition absent", [] { return std::to_string(LastPosition("\\DIR\\SUB\\FILE", "X")); },
     "0"},
    {"LastPosition longer find", [] { return std::to_string(LastPosition("abcabcab", "bc")); },
     "5"},
    {"LastPosition at start", [] { return std::to_string(LastPosition("abxx", "ab")); }, "1"},
    {"LastPosition empty find", [] { return std::to_string(LastPosition("abc", "")); }, "0"},
    {"FieldSpan empty field", [] { return Field("a,b,,d", ",", 3); }, "5,0"},
    {"FieldSpan last field", [] { return Field("a,b,,d", ",", 4); }, "6,1"},
    {"FieldSpan past the end", [] { return Field("a,b,,d", ",", 5); }, "6,0"},
    {"FieldSpan no delimiter", [] { return Field("abc", ",", 1); }, "1,3"},
    {"FieldSpan first field", [] { return Field("ab,c", ",", 1); }, "1,2"},
    {"FieldSpan long delimiter", [] { return Field("a::bc::d", "::", 2); }, "4,2"},
    {"FieldSpan empty delimiter", [] { return Field("a,b", "", 1); }, "99,-1"},
    {"FieldSpan field 0", [] { return Field("a,b", ",", 0); }, "99,-1"},
};

TEST(StringHelpers, Cases) {
  // The label is printed on a mismatch, since the closure itself cannot tell which case failed.
  for (const Case& c : kCases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

}  // namespace
