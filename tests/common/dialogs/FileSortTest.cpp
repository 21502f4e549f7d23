// The name table's entry form and its sort: byte order over the padded
// entries, checked on small orders that matter and on large shuffled tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/dialogs/NameTable.h"

namespace {

using dialogs::NameTable;
using dialogs::SortNames;
using dialogs::TableName;

TEST(TableName, CasesByKindAndPadsToTwelve) {
  struct Case {
    std::string listed;
    bool directory;
    std::string entry;
  };
  const Case cases[] = {
      {"README.TXT", false, "readme.txt  "}, {"news", true, "NEWS        "},
      {"1ST.TXT", false, "1st.txt     "},    {"$CURRENT.TXT", false, "$current.txt"},
      {"(01)12.TXT", false, "(01)12.txt  "}, {"Mixed~1.Dir", true, "MIXED~1.DIR "},
  };
  for (const Case& c : cases) EXPECT_EQ(TableName(c.listed, c.directory), c.entry) << c.listed;
}

TEST(SortNames, OrdersByBytesIncludingThePadding) {
  struct Case {
    NameTable names;
    NameTable sorted;
  };
  const Case cases[] = {
      // Digits, then upper-case directories, then lower-case files.
      {{TableName("README.TXT", false), TableName("NEWS", true), TableName("1ST.TXT", false)},
       {"1st.txt     ", "NEWS        ", "readme.txt  "}},
      // The padding space sorts before the dot, the dot before digits.
      {{"ab.c        ", "a1.txt      ", "ab          ", "a.txt       "},
       {"a.txt       ", "a1.txt      ", "ab          ", "ab.c        "}},
      // Bytes compare unsigned: code-page characters above 127 come last.
      {{"\xe9t\xe9.txt     ", "zz.txt      "}, {"zz.txt      ", "\xe9t\xe9.txt     "}},
  };
  for (const Case& c : cases) {
    NameTable names = c.names;
    SortNames(names, static_cast<int>(names.size()));
    EXPECT_EQ(names, c.sorted);
  }
}

TEST(SortNames, SortsOnlyTheCountedEntriesAndLeavesShortTablesAlone) {
  NameTable names{"c", "b", "a", "0"};
  SortNames(names, 3);
  EXPECT_EQ(names, (NameTable{"a", "b", "c", "0"}));

  NameTable one{"z", "a"};
  SortNames(one, 1);
  EXPECT_EQ(one, (NameTable{"z", "a"}));
  SortNames(one, 0);
  EXPECT_EQ(one, (NameTable{"z", "a"}));
}

// Full tables in orders that stress the partitioning and the pending-range
// stack: shuffled, already sorted, reversed, and with long shared prefixes.
TEST(SortNames, FullTablesComeOutInByteOrder) {
  NameTable base;
  for (int i = 0; i < dialogs::kMaxNames; ++i) {
    const std::string digits = std::to_string(i * 7919 % 100000);
    base.push_back(TableName((i % 3 == 0 ? "X" : "f") + digits + ".TXT", i % 3 == 0));
  }
  NameTable expected = base;
  std::sort(expected.begin(), expected.end());

  std::mt19937 random(20240229);
  NameTable shuffled = base;
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  NameTable reversed(expected.rbegin(), expected.rend());
  NameTable organPipe;  // ascending then descending halves
  for (std::size_t i = 0; i < expected.size(); i += 2) organPipe.push_back(expected[i]);
  for (int i = static_cast<int>(expected.size()) - 1; i >= 0; i -= 2)
    organPipe.push_back(expected[static_cast<std::size_t>(i)]);

  for (NameTable table : {shuffled, expected, reversed, organPipe}) {
    ASSERT_EQ(table.size(), expected.size());
    SortNames(table, static_cast<int>(table.size()));
    EXPECT_EQ(table, expected);
  }
}

}  // namespace
