// Directory searches: DOS wildcard matching, the entries listed, their attributes
// and sizes, and the order they come in.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/dosfs/dosfs.h"
#include "tests/platform/dosfs/FaultOf.h"
#include "tests/support/TempDrive.h"
#include "tests/support/Unprivileged.h"

namespace dosfs_test {
namespace {

namespace fs = std::filesystem;

// Each row gives a pattern, a name and the answer. Stem and extension are compared apart and case
// is ignored. "?" takes one character or the end of its part, so "AB?" matches "AB" and "ABC", but
// "A?C" refuses "AC" because C still has to be found.
TEST(WildcardMatchTest, FollowsDosRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // "*.*" also takes names with no dot, while "*" and "*." demand an empty extension. A pattern
  // stem beyond eight characters is cut, so "VERYLONGNAME.TXT" finds "VERYLONG.TXT".
  const Case cases[] = {
      {"*.*", "README", true},
      {"*.*", "A.TXT", true},
      {"*.TXT", "notes.txt", true},
      {"*.txt", "NOTES.TX", false},
      {"(*.txt", "(05)0.TXT", true},
      {"(*.txt", "X(05).TXT", false},
      {"ZEKVIEW.DAT", "zekview.dat", true},
      {"ZEKVIEW.DAT", "ZEKVIEW.DA", false},
      {"ZEKVIEW.DAT", "ZEKVIEWS.DAT", false},
      {"AB?", "AB", true},
      {"AB?", "ABC", true},
      {"AB?", "ABCD", false},
      {"A?C", "AC", false},
      {"NOTES.T?T", "NOTES.T", false},
      {"NOTES.T??", "NOTES.T", true},
      {"*", "README", true},
      {"*", "A.TXT", false},
      {"A*B.TXT", "AXYZ.TXT", true},
      {"*.", "README", true},
      {"*.", "A.TXT", false},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*.TXT", ".", false},
      {".", ".", true},
      {"..", ".", false},
      {"VERYLONGNAME.TXT", "VERYLONG.TXT", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dosfs::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
  }
}

// The host names mix upper and lower case and two start with a dot, so listings must both
// upper-case and alias. Tests below compare whole lists and index into them, so an entry added
// here shifts their expected values.
class SearchTest : public zek_test::TempDriveTest {
 protected:
  void SetUp() override {
    tree_.Write("Work/a.txt", "12345");
    tree_.Write("Work/B.TXT", "1");
    tree_.Write("Work/notes");
    tree_.Write("Work/.hidden");
    tree_.MakeDir("Work/Sub");
    tree_.MakeDir("Work/.cache");
  }
};

// Keeps the order of the entries, so comparing the result checks the sort order as well as the
// names.
std::vector<std::string> Names(const std::vector<dosfs::DirEntry>& entries) {
  std::vector<std::string> names;
  for (const dosfs::DirEntry& entry : entries) names.push_back(entry.name);
  return names;
}

TEST_F(SearchTest, ListsDotEntriesFirstThenHostNameOrderWithAttributesAndSizes) {
  const std::vector<dosfs::DirEntry> entries = dosfs::Search("C:\\WORK\\*.*");
  // ".cache" < ".hidden" < "B.TXT" < "Sub" < "a.txt" < "notes"
  EXPECT_EQ(Names(entries), (std::vector<std::string>{".", "..", "CACHE~1", "HIDDEN~1", "B.TXT",
                                                      "SUB", "A.TXT", "NOTES"}));
  // Literal DOS attribute bits, in listing order: 16 directory, 2 hidden, 32 archive. A leading
  // dot on the host makes an entry hidden, so CACHE~1 is 16 | 2 = 18 and HIDDEN~1 is 32 | 2 = 34.
  const std::uint8_t expected[] = {16, 16, 16 | 2, 32 | 2, 32, 16, 32, 32};
  // The loop uses one index for both arrays, so unequal lengths must stop the test here.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].attr, expected[i]) << entries[i].name;
  }
  // Indexes 6, 4 and 5 are A.TXT, B.TXT and SUB: "12345" gives 5 bytes, "1" gives 1, and a
  // directory reports 0.
  EXPECT_EQ(entries[6].size, 5u);
  EXPECT_EQ(entries[4].size, 1u);
  EXPECT_EQ(entries[5].size, 0u);
}

// The second spec has no drive letter and gives the same list, because the search falls back to
// the current drive.
TEST_F(SearchTest, TheRootHasNoDotEntries) {
  EXPECT_EQ(Names(dosfs::Search("C:\\*.*")), std::vector<std::string>{"WORK"});
  EXPECT_EQ(Names(dosfs::Search("\\*.*")), std::vector<std::string>{"WORK"});
}

TEST_F(SearchTest, PatternsSelectByDosName) {
  EXPECT_EQ(Names(dosfs::Search("C:\\WORK\\*.TXT")), (std::vector<std::string>{"B.TXT", "A.TXT"}));
  EXPECT_EQ(Names(dosfs::Search("C:\\work\\a.txt")), std::vector<std::string>{"A.TXT"});
  // No extension is the only condition here, so directories, hidden entries and the dot entries
  // come back beside NOTES.
  EXPECT_EQ(Names(dosfs::Search("C:\\WORK\\*.")),
            (std::vector<std::string>{".", "..", "CACHE~1", "HIDDEN~1", "SUB", "NOTES"}));
  EXPECT_EQ(Names(dosfs::Search("C:/WORK/?.TXT")), (std::vector<std::string>{"B.TXT", "A.TXT"}));
  EXPECT_TRUE(dosfs::Search("C:\\WORK\\*.DAT").empty());
  // With nothing after the last separator there is no name to match, so the result is empty and
  // not the folder's contents.
  EXPECT_TRUE(dosfs::Search("C:\\WORK\\").empty());
  // A directory named without wildcards: how a directory test asks.
  const std::vector<dosfs::DirEntry> work = dosfs::Search("C:\\WORK");
  // WORK is the last part of the spec, so it is looked up as a name in the root and yields one
  // entry.
  ASSERT_EQ(work.size(), 1u);
  EXPECT_EQ(work[0].attr, dosfs::kAttrDirectory);
}

// A drive letter without a separator, as in "C:*.TXT", starts from that drive's current directory
// and not its root. The empty SUB still lists its dot entries, while ".." leads to the root, which
// has none.
TEST_F(SearchTest, RelativeSpecsSearchTheCurrentDirectory) {
  dosfs::ChangeDir("C:\\WORK");
  EXPECT_EQ(Names(dosfs::Search("*.TXT")), (std::vector<std::string>{"B.TXT", "A.TXT"}));
  EXPECT_EQ(Names(dosfs::Search("C:*.TXT")), (std::vector<std::string>{"B.TXT", "A.TXT"}));
  EXPECT_EQ(Names(dosfs::Search("SUB\\*.*")), (std::vector<std::string>{".", ".."}));
  EXPECT_EQ(Names(dosfs::Search("..\\*.*")), std::vector<std::string>{"WORK"});
}

// An existing directory without matches gives an empty list, but a directory that cannot be
// reached throws. The specs try an absent folder, a file used as a folder, an unmapped drive and a
// climb above the root.
TEST_F(SearchTest, AMissingDirectoryIsAMissingPath) {
  for (const char* spec : {"C:\\NODIR\\*.*", "C:\\WORK\\A.TXT\\*.*", "Q:\\*.*", "C:\\..\\*.*"}) {
    EXPECT_EQ(FaultOf([&] { dosfs::Search(spec); }), dosfs::kPathNotFound) << spec;
  }
}

TEST_F(SearchTest, SpecialFilesAreSystemEntriesAndDanglingLinksAreLeftOut) {
  ASSERT_EQ(mkfifo(tree_.Host("Work/pipe").c_str(), 0666), 0);
  ASSERT_EQ(symlink("nowhere", tree_.Host("Work/dangling").c_str()), 0);
  // A link is judged by its target: "linked" points to Sub and is listed as a directory, at index
  // 5, while "dangling" has no target and is skipped.
  ASSERT_EQ(symlink("Sub", tree_.Host("Work/linked").c_str()), 0);
  const std::vector<dosfs::DirEntry> entries = dosfs::Search("C:\\WORK\\*.");
  std::vector<std::string> names = Names(entries);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "CACHE~1", "HIDDEN~1", "SUB", "LINKED",
                                             "NOTES", "PIPE"}));
  EXPECT_EQ(entries[5].attr, dosfs::kAttrDirectory);
  EXPECT_EQ(entries[7].attr, dosfs::kAttrSystem);
}

TEST_F(SearchTest, FilesWeCannotWriteAreReadOnly) {
  tree_.Write("Work/locked.txt");
  // No write bit is left for anyone, yet others may still read the file, so a user who is not its
  // owner can open it.
  fs::permissions(tree_.Host("Work/locked.txt"), fs::perms::owner_read | fs::perms::others_read);
  fs::permissions(tree_.Host("Work/a.txt"), fs::perms::all);
  // Bit 0: the locked file is read-only; bit 1: it is still an archive file;
  // bit 2: the writable file is read-only.
  const int seen = zek_test::RunUnprivileged([] {
    int bits = 0;
    for (const dosfs::DirEntry& entry : dosfs::Search("C:\\WORK\\*.TXT")) {
      if (entry.name == "LOCKED.TXT" && (entry.attr & dosfs::kAttrReadOnly)) bits |= 1;
      if (entry.name == "LOCKED.TXT" && (entry.attr & dosfs::kAttrArchive)) bits |= 2;
      if (entry.name == "A.TXT" && (entry.attr & dosfs::kAttrReadOnly)) bits |= 4;
    }
    return bits;
  });
  // 3 is 1 | 2: LOCKED.TXT is read-only and archive, and A.TXT is not read-only. A result of 7
  // would mean the writable file was marked too.
  EXPECT_EQ(seen, 3);
}

}  // namespace
}  // namespace dosfs_test
