// Host names seen as 8.3 names: upper-cased when they are 8.3 names already, under a
// stable alias when they are not, and resolvable from what is listed.
#include <string>
#include <vector>

#include "platform/dosfs/dosfs.h"
#include "tests/platform/dosfs/FaultOf.h"
#include "tests/support/TempDrive.h"

namespace dosfs_test {
namespace {

using ShortNameTest = zek_test::TempDriveTest;

// Returns names in listing order. Alias numbers follow the same host-name order, so the expected
// lists check both at once.
std::vector<std::string> ListedNames(const std::string& spec) {
  std::vector<std::string> names;
  for (const dosfs::DirEntry& entry : dosfs::Search(spec)) names.push_back(entry.name);
  return names;
}

// An alias drops spaces, keeps six stem characters and three of the extension, and upper-cases
// them. One count serves the stem whatever the extension: "firstname.last2" is third among the
// FIRSTN names and becomes FIRSTN~3.LAS.
TEST_F(ShortNameTest, LongNamesGetNumberedAliasesThatResolveBack) {
  tree_.Write("First Name Last/inside.txt", "inside");
  tree_.Write("firstname.last2", "last2");
  tree_.Write("FirstName.txt", "txt");
  // Host-name order: "First Name Last" < "FirstName.txt" < "firstname.last2".
  EXPECT_EQ(ListedNames("C:\\*.*"),
            (std::vector<std::string>{"FIRSTN~1", "FIRSTN~2.TXT", "FIRSTN~3.LAS"}));
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\FIRSTN~3.LAS"), "last2");
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\firstn~2.txt"), "txt");
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\FIRSTN~1\\INSIDE.TXT"), "inside");
  // The last part need not exist. The alias before it resolves to the real folder, and the new
  // name is kept as typed.
  EXPECT_EQ(dosfs::ResolveForCreate("C:\\FIRSTN~1\\NEW.TXT"),
            tree_.Host("First Name Last/NEW.TXT"));
  dosfs::ChangeDir("C:\\FIRSTN~1");
  // The current directory is reported by its alias, not by the host name with spaces.
  EXPECT_EQ(dosfs::CurrentDir(), "\\FIRSTN~1");
}

TEST_F(ShortNameTest, AliasesDependOnTheFolderContentsNotOnCreationOrder) {
  const std::vector<std::string> names = {"report-january.txt", "Report February.txt",
                                          "report_march.txt", "reportz.text"};
  for (std::size_t i = 0; i < names.size(); ++i) tree_.Write("one/" + names[i]);
  // The same files are written in reverse. Testing i before lowering it gives 3, 2, 1, 0 and ends
  // without the unsigned index wrapping inside the body.
  for (std::size_t i = names.size(); i-- > 0;) tree_.Write("two/" + names[i]);
  // Numbers follow host byte order: "Report February.txt" comes first for its capital R, then
  // "report-january.txt", "report_march.txt" and "reportz.text", as "-" < "_" < "z".
  const std::vector<std::string> expected = {"REPORT~1.TXT", "REPORT~2.TXT", "REPORT~3.TXT",
                                             "REPORT~4.TEX"};
  EXPECT_EQ(ListedNames("C:\\ONE\\REPORT*.*"), expected);
  EXPECT_EQ(ListedNames("C:\\TWO\\REPORT*.*"), expected);
  // Setting up the drives afresh must not change the numbering, since it comes from the folder's
  // contents.
  dosfs::ConfigureDrives("C=" + tree_.Host());
  EXPECT_EQ(ListedNames("C:\\ONE\\REPORT*.*"), expected);
  EXPECT_EQ(dosfs::ResolveExisting("C:\\TWO\\REPORT~4.TEX"), tree_.Host("two/reportz.text"));
}

// "FIRSTN~1" is already an 8.3 name and keeps it, so the long name skips number 1 and takes 2.
TEST_F(ShortNameTest, AnAliasNeverTakesTheNameOfAnExistingEntry) {
  tree_.Write("First Name Last", "long");
  tree_.Write("FIRSTN~1", "short");
  EXPECT_EQ(ListedNames("C:\\*.*"), (std::vector<std::string>{"FIRSTN~1", "FIRSTN~2"}));
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\FIRSTN~1"), "short");
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\FIRSTN~2"), "long");
}

// Three names upper-case to (05)0.TXT and only one can have it. The others count from 2, as ~1
// belongs to a real file. That file is listed last because "." sorts before "~".
TEST_F(ShortNameTest, NamesThatDifferOnlyInCaseAreListedOnceEach) {
  tree_.Write("(05)0.txt", "lower");
  tree_.Write("(05)0.TXT", "upper");
  tree_.Write("(05)0.Txt", "mixed");
  tree_.Write("(05)0~1.TXT", "short");
  // Host-name order: "(05)0.TXT" < "(05)0.Txt" < "(05)0.txt"; the first keeps the name.
  EXPECT_EQ(ListedNames("C:\\(*.TXT"),
            (std::vector<std::string>{"(05)0.TXT", "(05)0~2.TXT", "(05)0~3.TXT", "(05)0~1.TXT"}));
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\(05)0.TXT"), "upper");
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\(05)0~1.TXT"), "short");
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\(05)0~2.TXT"), "mixed");
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\(05)0~3.TXT"), "lower");

  tree_.Write("mail/inside.txt", "lower folder");
  tree_.Write("MAIL/inside.txt", "upper folder");
  // Folders follow the same rule: "MAIL" sorts before "mail" and keeps the plain name, so MAIL~1
  // is the lower-case folder.
  dosfs::ChangeDir("C:\\MAIL~1");
  EXPECT_EQ(dosfs::CurrentDir(), "\\MAIL~1");
  EXPECT_EQ(dosfs::ReadWholeFile(dosfs::CurrentDir() + "\\INSIDE.TXT"), "lower folder");
}

TEST_F(ShortNameTest, NumbersPastNineShortenTheStem) {
  // Adding 100 gives each number three digits, so host-name order equals counting order:
  // longname101 comes first and longname111 last.
  for (int i = 1; i <= 11; ++i) tree_.Write("many/longname" + std::to_string(100 + i) + ".txt");
  std::vector<std::string> names = ListedNames("C:\\MANY\\*.TXT");
  ASSERT_EQ(names.size(), 11u);
  // Stem and number together stay within eight characters: "~9" leaves room for six letters, "~10"
  // for five.
  EXPECT_EQ(names[8], "LONGNA~9.TXT");
  EXPECT_EQ(names[9], "LONGN~10.TXT");
  EXPECT_EQ(names[10], "LONGN~11.TXT");
  EXPECT_EQ(dosfs::ResolveExisting("C:\\MANY\\LONGN~11.TXT"), tree_.Host("many/longname111.txt"));
}

TEST_F(ShortNameTest, EachHostNameIsListedUnderItsDosName) {
  struct Case {
    const char* host;
    const char* dos;
  };
  // Names that fit 8.3 are only upper-cased. Otherwise only the last dot splits off an extension,
  // earlier dots, spaces and non-ASCII bytes are dropped, and a number is added. "+++" loses its
  // whole stem and is left with "~1".
  const Case cases[] = {
      {"ZekBbs.Dat", "ZEKBBS.DAT"},
      {"(05)0.txt", "(05)0.TXT"},
      {"ABCDEFGH.IJK", "ABCDEFGH.IJK"},
      {"x", "X"},
      {"abcdefghi", "ABCDEF~1"},
      {"notes.text", "NOTES~1.TEX"},
      {"trailing.", "TRAILI~1"},
      {"my.file.tar.gz", "MYFILE~1.GZ"},
      {"a b.txt", "AB~1.TXT"},
      {".bashrc", "BASHRC~1"},
      {"na\xc3\xafve.txt", "NAVE~1.TXT"},
      {"+++", "~1"},
  };
  // All files go into one folder before the first lookup, because aliases depend on what the
  // folder holds. Each file contains its own host name, so the read below shows which file was
  // reached.
  for (const Case& c : cases) tree_.Write(std::string("names/") + c.host, c.host);
  for (const Case& c : cases) {
    std::vector<std::string> listed = ListedNames(std::string("C:\\NAMES\\") + c.dos);
    EXPECT_EQ(listed, std::vector<std::string>{c.dos}) << c.host;
    EXPECT_EQ(dosfs::ReadWholeFile(std::string("C:\\NAMES\\") + c.dos), c.host) << c.dos;
  }
}

}  // namespace
}  // namespace dosfs_test
