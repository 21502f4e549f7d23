// A file's whole content replaced in place: whatever it held before, only the new
// bytes are left.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/dosfs/HostSteps.h"
#include "tests/support/TempTree.h"

namespace {

TEST(HostStepsTest, ReplacedContentLeavesOnlyTheNewBytes) {
  struct Case {
    const char* name;
    std::optional<std::string> old;  // none: the file does not exist
    std::string bytes;
  };
  const Case cases[] = {
      {"a new file", std::nullopt, " 1 \r\n"},
      {"the same length", " 8 \r\n", " 9 \r\n"},
      {"longer than before", " 9 \r\n", " 10 \r\n"},
      {"shorter than before", " 10 \r\n", " 9 \r\n"},
      {"much shorter than before", std::string(20000, 'x'), "y"},
      {"emptied", "kept\r\n", ""},
  };
  const zek_test::TempTree tree("zekhs.");
  for (const Case& c : cases) {
    const std::string path = tree.Host("COUNT.MES");
    std::filesystem::remove(path);
    if (c.old) tree.Write("COUNT.MES", *c.old);
    dosfs::ReplaceHostFileContent(path, c.bytes);
    EXPECT_EQ(tree.Read("COUNT.MES"), c.bytes) << c.name;
  }
}

}  // namespace
