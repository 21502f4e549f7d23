// File specifications: qualifying, splitting, wildcard target names and the
// wildcard copy.
#include <set>

#include "common/files/FileSpec.h"
#include "tests/support/TempDrive.h"

namespace {

using FileSpec = zek_test::TwoDriveTest;

// Checks how file specifications are split, completed to full paths and used to name and copy
// files. SplitFileSpec and NameByPattern work on text alone and are tested with plain tables.
// ExpandFileSpec and CopyMatchingFiles also look at drives and directories, so they run on a
// two-drive fixture with D:\WORK as the current directory. Both report trouble through their
// return value: 0 for success, a negative number for a request they refuse, and 1 or 2 for a drive
// or path that is not there.
TEST(SplitFileSpec, Cases) {
  struct Case {
    std::string spec, drive, path, name;
  } cases[] = {
      {"D:\\DATA\\FILE.TXT", "D", "\\DATA", "FILE.TXT"},
      {"\\X", "", "\\", "X"},
      {"X", "", "", "X"},
      {"C:\\", "C", "\\", ""},
      {"C:FOO.BAR", "C", "", "FOO.BAR"},
      {"A\\B\\C", "", "A\\B", "C"},
  };
  for (const Case& c : cases) {
    // The drive comes back without its colon and the path without its closing backslash, except
    // for the root: "\X" has the path "\", while "X" has an empty one.
    files::FileSpecParts parts = files::SplitFileSpec(c.spec);
    EXPECT_EQ(parts.drive, c.drive) << c.spec;
    EXPECT_EQ(parts.path, c.path) << c.spec;
    EXPECT_EQ(parts.name, c.name) << c.spec;
  }
}

TEST(NameByPattern, Cases) {
  struct Case {
    std::string pattern, name, expected;
  } cases[] = {
      {"A*.T?T", "BOOK.TXT", "AOOK.TXT"},
      {"*.BAK", "FOO.TXT", "FOO.BAK"},
      {"*.*", "README", "README."},
      {"NEW.DAT", "X.Y", "NEW.DAT"},
      {"*", "A.TXT", "A."},
      {"??X*.*", "ABCDEFGH.IJK", "ABXDEFGH.IJK"},
      {"LONGPATTERN.TEXT", "X", "LONGPATT.TEX"},
      {"*.?", "A.TXT", "A.T"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files::NameByPattern(c.pattern, c.name), c.expected) << c.pattern << " " << c.name;
  }
}

TEST_F(FileSpec, ExpandFileSpecCases) {
  WorkInD();
  tree_.MakeDir("d/dos");
  struct Case {
    std::string spec, defaultExt, full;
    // With 2 the directory is missing, but the full name is still delivered. With -1 the output
    // holds what was resolved before the bad piece: "d:\dos\\x" stops at "D:\DOS\", and "a+b"
    // leaves nothing.
    int err;
  } cases[] = {
      {"notes", "TXT", "D:\\WORK\\NOTES.TXT", 0},
      {"notes", ".txt", "D:\\WORK\\NOTES.TXT", 0},
      {"notes.", "TXT", "D:\\WORK\\NOTES.", 0},
      {"a:\\..\\x", "TXT", "A:\\", -1},
      {"d:\\dos\\..\\autoexec", "BAT", "D:\\AUTOEXEC.BAT", 0},
      {"d:\\work\\", "TXT", "D:\\WORK\\*.*", 0},
      {"d:\\nowork\\", "TXT", "D:\\NOWORK\\*.*", 2},
      {"d:\\work", "TXT", "D:\\WORK\\*.*", 0},
      {"verylongname.text", "", "D:\\WORK\\VERYLONG.TEX", 0},
      {"a+b", "TXT", "", -1},
      {"a;b", "TXT", "", -1},
      {std::string("a\x01"), "TXT", "", -1},
      {"d:/dos/x", "TXT", "D:\\DOS\\X.TXT", 0},
      {"c:x", "TXT", "C:\\X.TXT", 0},
      {"..\\*", "TXT", "D:\\*.TXT", 0},
      {"\\", "TXT", "D:\\*.*", 0},
      {".", "TXT", "D:\\WORK\\*.*", 0},
      {"d:\\missing\\f.txt", "", "D:\\MISSING\\F.TXT", 2},
      {"d:\\work\\..\\..\\x", "", "D:\\", -1},
      {"x:\\a\\b.txt", "", "X:\\A\\B.TXT", 1},
      {"ab:c", "", "D:\\", -1},
      {"d:\\dos\\\\x", "", "D:\\DOS\\", -1},
      {"longdirectory.extension\\f", "T", "D:\\WORK\\LONGDIRE.EXT\\F.T", 2},
  };
  for (const Case& c : cases) {
    // No case expects this text, so it shows that the output is written on errors too.
    std::string full = "unchanged";
    EXPECT_EQ(files::ExpandFileSpec(c.spec, c.defaultExt, full), c.err) << c.spec;
    EXPECT_EQ(full, c.full) << c.spec;
    // Specifications that name another drive must not leave it selected.
    EXPECT_EQ(dosfs::CurrentDrive(), 'D') << c.spec;
  }
}

TEST_F(FileSpec, ExpandFileSpecRejectsAnExtensionWithADot) {
  WorkInD();
  std::string full;
  EXPECT_EQ(files::ExpandFileSpec("a.b.c", "", full), -1);
}

TEST_F(FileSpec, CopyMatchingFilesByTargetPattern) {
  WorkInD();
  tree_.MakeDir("d/out");
  tree_.Write("d/work/a.txt", "abc");
  tree_.Write("d/work/b.txt", "defg");
  tree_.Write("d/work/c.dat", "no");
  // A directory that matches the pattern must be neither copied nor counted.
  tree_.MakeDir("d/work/skip.txt");
  // DOS file times count in steps of two seconds, so the stamp uses an even second that survives
  // the round trip.
  const dosfs::DateTime stamp{1995, 6, 7, 8, 9, 10};
  dosfs::SetFileTime("D:\\WORK\\B.TXT", stamp);

  int count = -1;
  std::int64_t bytes = -1;
  EXPECT_EQ(files::CopyMatchingFiles("*.txt", "D:\\OUT\\*.BAK", count, bytes), 0);
  EXPECT_EQ(count, 2);
  // Three bytes from a.txt and four from b.txt.
  EXPECT_EQ(bytes, 7);
  EXPECT_EQ(tree_.Names("d/out"), (std::set<std::string>{"A.BAK", "B.BAK"}));
  EXPECT_EQ(tree_.Read("d/out/B.BAK"), "defg");
  EXPECT_EQ(dosfs::GetFileTime("D:\\OUT\\B.BAK"), stamp);
}

TEST_F(FileSpec, CopyMatchingFilesIntoADirectoryKeepsNamesWithoutExtension) {
  WorkInD();
  tree_.MakeDir("d/out");
  tree_.Write("d/work/readme", "r");
  int count = 0;
  std::int64_t bytes = 0;
  EXPECT_EQ(files::CopyMatchingFiles("readme", "d:\\out", count, bytes), 0);
  EXPECT_EQ(count, 1);
  // NameByPattern would give "README." for this name; on the drive no trailing dot may remain.
  EXPECT_EQ(tree_.Names("d/out"), (std::set<std::string>{"README"}));
}

TEST_F(FileSpec, CopyMatchingFilesRefusals) {
  WorkInD();
  tree_.MakeDir("d/out");
  tree_.Write("d/work/a.txt", "abc");
  tree_.Write("d/work/notes.txt", "keep");
  struct Case {
    std::string source, dest;
    // Here -1 also covers several sources aimed at one plain name, and -2 a file copied onto
    // itself, whether the target names the file or just its directory.
    int err;
  } cases[] = {
      {"*.TXT", "NOTES.TXT", -1},
      {"D:\\WORK\\A.TXT", "D:\\WORK", -2},
      {"A.TXT", "A.TXT", -2},
      {"*.XYZ", "D:\\OUT", 2},
      {"D:\\NODIR\\*.TXT", "D:\\OUT", 2},
      {"A.TXT", "D:\\NODIR\\X.TXT", 2},
      {"a+b", "D:\\OUT", -1},
      {"A.TXT", "x:\\y", 1},
  };
  for (const Case& c : cases) {
    int count = -1;
    std::int64_t bytes = -1;
    EXPECT_EQ(files::CopyMatchingFiles(c.source, c.dest, count, bytes), c.err)
        << c.source << " " << c.dest;
    // Both totals start at -1, so a refused copy has to reset them, not leave them as they were.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(bytes, 0);
  }
  // A refusal must come before the target is opened for writing, or the existing file would be
  // emptied.
  EXPECT_EQ(tree_.Read("d/work/notes.txt"), "keep");
  EXPECT_EQ(tree_.Read("d/work/a.txt"), "abc");
  EXPECT_TRUE(tree_.Names("d/out").empty());
}

}  // namespace
