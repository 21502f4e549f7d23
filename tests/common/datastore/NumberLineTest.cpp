// NumberLine: the stored form of numbers, written and read back.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/datastore/NumberLine.h"

namespace {

using datastore::NumberLine;
using datastore::NumberText;
using datastore::ParseNumberLine;

// Non-negative values get a blank where negative ones have the minus sign. The minimum is listed
// because its magnitude, 9223372036854775808, does not fit in a positive int64.
TEST(NumberLine, WritesSignPositionDigitsBlankAndLineEnd) {
  struct Case {
    std::int64_t value;
    std::string shown;  // NumberText: the line without its CR LF
  } const cases[] = {
      {0, " 0 "},
      {1, " 1 "},
      {42, " 42 "},
      {-5, "-5 "},
      {501, " 501 "},
      {2147483647, " 2147483647 "},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.shown) << c.value;
    EXPECT_EQ(NumberLine(c.value), c.shown + "\r\n") << c.value;
  }
}

// Parsing skips leading blanks, takes one optional sign and then needs a digit at once. A value
// out of range yields no value rather than a clamped one: 9223372036854775808 is one above the
// maximum, though the same digits after a minus sign are valid.
TEST(NumberLine, ReadsWhatOtherWritersLeave) {
  struct Case {
    const char* line;
    std::optional<std::int64_t> value;
  } const cases[] = {
      {" 42 ", 42},
      {"42", 42},
      {"   7", 7},
      {"-5 ", -5},
      {"+8", 8},
      {"0", 0},
      {"007", 7},
      {" 12abc", 12},  // the rest of the line is ignored
      {" 3 4", 3},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"Begin", std::nullopt},
      {" - 5", std::nullopt},  // no blank between sign and digits
      {"\t5", std::nullopt},   // only blanks are skipped
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  // The quotes in the message make blank and empty lines visible.
  for (const Case& c : cases) EXPECT_EQ(ParseNumberLine(c.line), c.value) << '"' << c.line << '"';
}

TEST(NumberLine, EveryWrittenValueReadsBack) {
  for (std::int64_t value :
       {std::int64_t{0}, std::int64_t{-1}, std::int64_t{32767},
        std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    std::string line = NumberLine(value);
    // Drops the CR LF, so the parser gets the sign position, the digits and the closing blank.
    line.resize(line.size() - 2);
    EXPECT_EQ(ParseNumberLine(line), value);
  }
}

}  // namespace
