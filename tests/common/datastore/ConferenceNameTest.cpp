// Conference file names: cutting the number from the conference line, padding,
// the BbsNumber, and refusing numbers that could name a file outside the data
// directory.
#include <gtest/gtest.h>

#include <string>

#include "common/datastore/ConferenceName.h"

namespace {

using datastore::BbsNumber;
using datastore::ConferenceBaseName;
using datastore::ConferenceNumberText;

// A conference line with "Conf:" at column 38 and text from column 44, as the
// mail reader writes it.
std::string ConferenceLine(std::string_view rest) {
  return std::string(" Date: 01-02-93 (12:00)            Conf: ") + "   " + std::string(rest);
}

TEST(ConferenceName, BaseNamePadsOneDigitAndKeepsLongerNumbers) {
  struct Case {
    const char* number;
    const char* bbs;
    const char* base;
  } const cases[] = {
      {"5", "3", "(05)3"},    {"7", "0", "(07)0"},        {"12", "12", "(12)12"},
      {"123", "4", "(123)4"}, {"1221", "14", "(1221)14"}, {"A", "0", "(0A)0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConferenceBaseName(c.number, c.bbs), std::optional<std::string>(c.base)) << c.number;
  }
}

TEST(ConferenceName, NumbersThatCouldLeaveTheDataDirectoryAreRefused) {
  for (const char* number :
       {"", "..", "../x", "..\\x", "1/2", "1\\2", "C:", "1.2", "*", "1?", "\x01", "1\r", "\x7f"}) {
    EXPECT_FALSE(datastore::IsSafeConferenceNumber(number)) << number;
    EXPECT_EQ(ConferenceBaseName(number, "0"), std::nullopt) << number;
  }
  for (const char* number : {"5", "1221", "F-PASCAL", "A B"}) {
    EXPECT_TRUE(datastore::IsSafeConferenceNumber(number)) << number;
  }
}

TEST(ConferenceName, NumberIsCutFromTheFirstParenthesisAtColumn40OrLater) {
  struct Case {
    std::string line;
    std::optional<std::string> number;
  } const cases[] = {
      {ConferenceLine("(1221) F-PASCAL"), "1221"},
      {ConferenceLine("(58) PASCAL (7)"), "58"},
      {" (9) early parenthesis               Conf: (5) NAME", "5"},
      {std::string(39, ' ') + "(3)", "3"},             // "(" exactly at column 40
      {std::string(38, ' ') + "(3) x", std::nullopt},  // column 39 is too early
      {ConferenceLine("(12 no close"), std::nullopt},
      {ConferenceLine("no number"), std::nullopt},
      {"short", std::nullopt},
      {ConferenceLine("() EMPTY"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ConferenceNumberText(c.line), c.number) << c.line;
}

TEST(ConferenceName, BbsNumberIsRegistryLineMinusTwo) {
  EXPECT_EQ(BbsNumber(2), "0");
  EXPECT_EQ(BbsNumber(3), "1");
  EXPECT_EQ(BbsNumber(16), "14");
}

}  // namespace
