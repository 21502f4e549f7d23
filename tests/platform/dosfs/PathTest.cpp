// Drives, current directories and the resolution of DOS paths on the host.
#include <stdlib.h>

#include "platform/dosfs/dosfs.h"
#include "tests/platform/dosfs/FaultOf.h"
#include "tests/support/TempDrive.h"

namespace dosfs_test {
namespace {

namespace fs = std::filesystem;

using PathTest = zek_test::TempDriveTest;

// Follows DOS paths from drive map to host name. ConfigureDrives sets the root of each drive and
// takes the starting drive and directory from the host's working directory; ChangeDir and
// SelectDrive then move them, and relative paths are resolved from there. The fixture maps drive C
// to a temporary tree, and tests that need other drives replace the map. Since the working
// directory is shared by the whole process, tests that depend on it set it before they configure
// the drives.
TEST_F(PathTest, NamesMatchWithoutRegardToCase) {
  tree_.Write("ZekBbs.Dat", "registry");
  tree_.Write("Data/Sub/Note.txt", "note");
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\zekbbs.dat"), "registry");
  EXPECT_EQ(dosfs::ResolveExisting("c:\\ZEKBBS.DAT"), tree_.Host("ZekBbs.Dat"));
  EXPECT_EQ(dosfs::ResolveExisting("C:\\DATA\\sub\\NOTE.TXT"), tree_.Host("Data/Sub/Note.txt"));
}

TEST_F(PathTest, ExactSpellingWinsOverOtherCases) {
  tree_.Write("readme.txt", "lower");
  tree_.Write("README.TXT", "upper");
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\readme.txt"), "lower");
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\README.TXT"), "upper");
  // Neither spelling given: the first in host-name order, every time.
  EXPECT_EQ(dosfs::ResolveExisting("C:\\Readme.Txt"), tree_.Host("README.TXT"));
}

TEST_F(PathTest, NewFilesTakeTheProgramsSpellingAndExistingOnesKeepTheirs) {
  tree_.MakeDir("data");
  // The folder exists, so DATA takes the host's spelling, data; only the new last name keeps the
  // spelling given here.
  dosfs::WriteWholeFile("C:\\DATA\\NewFile.Txt", "one");
  EXPECT_EQ(tree_.Read("data/NewFile.Txt"), "one");
  dosfs::WriteWholeFile("C:\\data\\NEWFILE.TXT", "two");
  EXPECT_EQ(tree_.Read("data/NewFile.Txt"), "two");
  // The second write must land in the first file: one entry, not two that differ by case.
  EXPECT_EQ(std::distance(fs::directory_iterator(tree_.Host("data")), fs::directory_iterator()), 1);
  EXPECT_EQ(dosfs::ResolveForCreate("C:\\DATA\\newfile.txt"), tree_.Host("data/NewFile.Txt"));
}

TEST_F(PathTest, EveryPathFormReachesTheSameFile) {
  tree_.Write("Work/Sub/a.txt");
  tree_.Write("Other/b.txt");
  // Gives the relative forms below their base. C:SUB has a drive but no leading backslash, so it
  // too starts from this directory.
  dosfs::ChangeDir("C:\\WORK");
  for (const char* form : {"C:\\WORK\\SUB\\A.TXT", "\\WORK\\SUB\\A.TXT", "SUB\\A.TXT",
                           "C:SUB\\A.TXT", "SUB\\.\\A.TXT", ".\\SUB\\A.TXT", "..\\WORK\\SUB\\A.TXT",
                           "C:/work/sub/a.txt", "sub/a.txt", "C:\\OTHER\\..\\WORK\\SUB\\A.TXT"}) {
    EXPECT_EQ(dosfs::ResolveExisting(form), tree_.Host("Work/Sub/a.txt")) << form;
  }
  EXPECT_EQ(dosfs::ResolveExisting("C:\\"), tree_.Host());
  // Up one level from \WORK, not from the root.
  EXPECT_EQ(dosfs::ResolveExisting("C:.."), tree_.Host());
}

// A component ending in a dot has no extension, on the way and at the end, for
// existing and new names; dots alone stay what they are.
TEST_F(PathTest, ANameEndingInADotIsThatNameWithoutExtension) {
  tree_.Write("notes", "n");
  tree_.Write("Work/notes", "w");
  EXPECT_EQ(dosfs::ResolveExisting("C:\\NOTES."), tree_.Host("notes"));
  EXPECT_EQ(dosfs::ResolveExisting("C:\\WORK.\\NOTES."), tree_.Host("Work/notes"));
  EXPECT_EQ(dosfs::ResolveForCreate("C:\\WORK\\NEW."), tree_.Host("Work/NEW"));
  EXPECT_EQ(dosfs::ResolveExisting("C:\\WORK\\..\\NOTES."), tree_.Host("notes"));
  // Three dots are an ordinary name, not a step upwards. Missing at the end it is a missing file;
  // missing on the way it is a missing path.
  EXPECT_EQ(FaultOf([] { dosfs::ResolveExisting("C:\\WORK\\..."); }), dosfs::kFileNotFound);
  EXPECT_EQ(FaultOf([] { dosfs::ResolveExisting("C:\\...\\NOTES"); }), dosfs::kPathNotFound);
}

TEST_F(PathTest, FaultsTellAMissingFileFromAMissingPath) {
  tree_.Write("file.txt");
  tree_.MakeDir("Work");
  struct Case {
    const char* path;
    int code;
  };
  // Only a missing last name, or an empty path, is a missing file. A missing folder, a file used
  // as a folder, a step above the root and an unmapped drive are all path faults.
  const Case cases[] = {
      {"C:\\NOPE.TXT", dosfs::kFileNotFound},
      {"C:\\WORK\\NOPE.TXT", dosfs::kFileNotFound},
      {"C:\\NODIR\\X.TXT", dosfs::kPathNotFound},
      {"C:\\FILE.TXT\\X", dosfs::kPathNotFound},
      {"C:\\..\\FILE.TXT", dosfs::kPathNotFound},
      {"Q:\\FILE.TXT", dosfs::kPathNotFound},
      {"", dosfs::kFileNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FaultOf([&] { dosfs::ResolveExisting(c.path); }), c.code) << c.path;
  }
  // The length of 6 keeps the NUL and the B in the path; a plain C string would end at "C:\A" and
  // be reported as missing instead.
  EXPECT_EQ(FaultOf([] { dosfs::ResolveExisting(std::string_view("C:\\A\0B", 6)); }),
            dosfs::kBadFileName);
  // Creating allows the last name to be absent, but not the folder it goes into.
  EXPECT_EQ(FaultOf([] { dosfs::ResolveForCreate("C:\\NODIR\\NEW.TXT"); }), dosfs::kPathNotFound);
  EXPECT_EQ(FaultOf([] { dosfs::ResolveForCreate("C:\\..\\NEW.TXT"); }), dosfs::kPathNotFound);
}

TEST_F(PathTest, FaultMessagesNameTheDosPathAndTheHostError) {
  try {
    dosfs::ReadWholeFile("C:\\NODIR\\X.TXT");
    FAIL() << "no fault";
  } catch (const dosfs::DosFault& fault) {
    EXPECT_STREQ(fault.what(), "C:\\NODIR\\X.TXT: No such file or directory");
  }
  // A message is read up to its first NUL: one that began with the path said nothing.
  const struct {
    std::string_view path;
    const char* message;
  } nulCases[] = {{std::string_view("C:\\A\0B", 6), "C:\\A: a NUL in the name"},
                  {std::string_view("\0B", 2), ": a NUL in the name"}};
  for (const auto& c : nulCases) {
    try {
      dosfs::ResolveExisting(c.path);
      FAIL() << "no fault";
    } catch (const dosfs::DosFault& fault) {
      EXPECT_STREQ(fault.what(), c.message);
    }
  }
}

TEST_F(PathTest, DrivesComeFromTheEnvironmentMap) {
  tree_.Write("c/x.txt", "on c");
  tree_.Write("d/X.TXT", "on d");
  // The lower-case letter and the trailing slash are both accepted, and drive D must work as if
  // written without them.
  setenv("ZEK_DRIVES", ("C=" + tree_.Host("c") + ",d=" + tree_.Host("d") + "/").c_str(), 1);
  dosfs::ConfigureFromEnvironment();
  // The map has already been read, so the drives stay; removing the variable keeps it from later
  // tests.
  unsetenv("ZEK_DRIVES");
  EXPECT_TRUE(dosfs::DriveExists('C'));
  EXPECT_TRUE(dosfs::DriveExists('d'));
  EXPECT_FALSE(dosfs::DriveExists('E'));
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\X.TXT"), "on c");
  EXPECT_EQ(dosfs::ReadWholeFile("d:\\x.txt"), "on d");
  // Asking about an unmapped drive gives an empty or false answer; only real work on it, such as
  // the write below, is a fault.
  EXPECT_EQ(dosfs::CurrentDir('E'), "");
  EXPECT_FALSE(dosfs::Exists("E:\\X.TXT"));
  EXPECT_EQ(FaultOf([] { dosfs::WriteWholeFile("E:\\X.TXT", "x"); }), dosfs::kPathNotFound);

  const char before = dosfs::CurrentDrive();
  EXPECT_FALSE(dosfs::SelectDrive('E'));
  EXPECT_EQ(dosfs::CurrentDrive(), before);
  EXPECT_TRUE(dosfs::SelectDrive('d'));
  EXPECT_EQ(dosfs::CurrentDrive(), 'D');
  // Selecting a drive moves the host process as well, so X.TXT without a drive is now found on D.
  EXPECT_EQ(fs::current_path(), tree_.Host("d"));
  EXPECT_EQ(dosfs::ReadWholeFile("X.TXT"), "on d");
}

TEST_F(PathTest, WithoutAMapDriveCIsTheHostRoot) {
  // An empty map and, further down, an unset variable both fall back to the host root as drive C.
  dosfs::ConfigureDrives("");
  EXPECT_EQ(dosfs::HostToDos("/"), "C:\\");
  EXPECT_FALSE(dosfs::DriveExists('D'));
  unsetenv("ZEK_DRIVES");
  dosfs::ConfigureFromEnvironment();
  EXPECT_EQ(dosfs::ResolveExisting("C:\\"), "/");
}

TEST_F(PathTest, MalformedMapsAreRefusedAndKeepTheOldMap) {
  // In order: no equals sign, no folder, a relative folder, a digit as drive, two letters, one
  // drive given twice in different case, empty entries, and a colon for the equals sign.
  for (const char* map : {"C", "C=", "C=relative/path", "1=/", "CD=/", "C=/,c=/tmp", ",", "C:/"}) {
    EXPECT_EQ(FaultOf([&] { dosfs::ConfigureDrives(map); }), dosfs::kBadFileName) << map;
  }
  EXPECT_EQ(dosfs::ResolveExisting("C:\\"), tree_.Host());
}

TEST_F(PathTest, TheCurrentDirectoryStartsAtTheHostWorkingDirectory) {
  tree_.MakeDir("Work/Sub");
  // Must come before ConfigureDrives, which reads the working directory to choose the drive.
  fs::current_path(tree_.Host("Work/Sub"));
  dosfs::ConfigureDrives("C=" + tree_.Host() + ",D=" + tree_.Host("Work"));
  // The longest root holding the working directory names the drive.
  EXPECT_EQ(dosfs::CurrentDrive(), 'D');
  EXPECT_EQ(dosfs::CurrentDir(), "\\SUB");
  // The working directory lies below C's root too, but only the chosen drive takes its position
  // from it; C starts at its root.
  EXPECT_EQ(dosfs::CurrentDir('C'), "\\");

  dosfs::ConfigureDrives("C=" + tree_.Host());
  EXPECT_EQ(dosfs::CurrentDrive(), 'C');
  EXPECT_EQ(dosfs::CurrentDir(), "\\WORK\\SUB");

  // Outside both roots, so the start is the root of C, even though D comes first in the map.
  fs::current_path("/");
  dosfs::ConfigureDrives("D=" + tree_.Host() + ",C=" + tree_.Host("Work"));
  EXPECT_EQ(dosfs::CurrentDrive(), 'C');
  EXPECT_EQ(dosfs::CurrentDir(), "\\");
}

TEST_F(PathTest, ChangeDirMovesTheHostProcessOnlyOnTheCurrentDrive) {
  tree_.MakeDir("Work/Sub");
  tree_.Write("Work/file.txt");
  tree_.MakeDir("d/Inbox");
  dosfs::ConfigureDrives("C=" + tree_.Host() + ",D=" + tree_.Host("d"));
  fs::current_path("/");
  dosfs::ChangeDir("\\WORK");
  EXPECT_EQ(dosfs::CurrentDir(), "\\WORK");
  EXPECT_EQ(fs::current_path(), tree_.Host("Work"));
  dosfs::ChangeDir("sub");
  EXPECT_EQ(dosfs::CurrentDir(), "\\WORK\\SUB");
  dosfs::ChangeDir("..");
  EXPECT_EQ(dosfs::CurrentDir(), "\\WORK");
  dosfs::ChangeDir("\\");
  EXPECT_EQ(dosfs::CurrentDir(), "\\");
  EXPECT_EQ(fs::current_path(), tree_.Host());

  // Only D's remembered directory changes. The host process stays on C until SelectDrive makes D
  // current.
  dosfs::ChangeDir("D:INBOX");
  EXPECT_EQ(dosfs::CurrentDir('D'), "\\INBOX");
  EXPECT_EQ(dosfs::CurrentDrive(), 'C');
  EXPECT_EQ(fs::current_path(), tree_.Host());
  EXPECT_TRUE(dosfs::SelectDrive('D'));
  EXPECT_EQ(fs::current_path(), tree_.Host("d/Inbox"));

  // A file as target, a missing folder, a step above the root, an unmapped drive and an empty path
  // all give the path fault, and D must still be in \INBOX afterwards.
  for (const char* bad : {"C:\\WORK\\FILE.TXT", "C:\\NOPE", "C:\\..", "Q:\\", ""}) {
    EXPECT_EQ(FaultOf([&] { dosfs::ChangeDir(bad); }), dosfs::kPathNotFound) << bad;
  }
  EXPECT_EQ(dosfs::CurrentDir(), "\\INBOX");
}

TEST_F(PathTest, HostToDosGivesTheDriveAndTheListedNames) {
  tree_.MakeDir("First Name Last/zek");
  // D's root lies inside C's, so a folder below both is named by D, the longer root.
  dosfs::ConfigureDrives("C=" + tree_.Host() + ",D=" + tree_.Host("First Name Last"));
  EXPECT_EQ(dosfs::HostToDos(tree_.Host()), "C:\\");
  EXPECT_EQ(dosfs::HostToDos(tree_.Host("First Name Last") + "/"), "D:\\");
  EXPECT_EQ(dosfs::HostToDos(tree_.Host("First Name Last/zek")), "D:\\ZEK");
  dosfs::ConfigureDrives("C=" + tree_.Host());
  // Without D the same folder needs its short alias on C: spaces dropped, the first six letters in
  // upper case, then ~1.
  EXPECT_EQ(dosfs::HostToDos(tree_.Host("First Name Last/zek")), "C:\\FIRSTN~1\\ZEK");
  fs::current_path(tree_.Host("First Name Last"));
  // A relative host path is taken from the host's working directory.
  EXPECT_EQ(dosfs::HostToDos("zek"), "C:\\FIRSTN~1\\ZEK");
  // A host path outside every drive is a path fault; one inside a drive that does not exist is a
  // missing file.
  EXPECT_EQ(FaultOf([] { dosfs::HostToDos("/"); }), dosfs::kPathNotFound);
  EXPECT_EQ(FaultOf([&] { dosfs::HostToDos(tree_.Host("missing")); }), dosfs::kFileNotFound);
}

TEST_F(PathTest, MakeDirCreatesAsSpelledAndRefusesAnExistingName) {
  tree_.MakeDir("Work");
  dosfs::MakeDir("C:\\WORK\\NewDir");
  EXPECT_TRUE(fs::is_directory(tree_.Host("Work/NewDir")));
  // The host would accept NEWDIR beside NewDir, so the layer has to find the clash without regard
  // to case.
  EXPECT_EQ(FaultOf([] { dosfs::MakeDir("C:\\work\\NEWDIR"); }), dosfs::kFileExists);
  EXPECT_EQ(FaultOf([] { dosfs::MakeDir("C:\\NODIR\\NEW"); }), dosfs::kPathNotFound);
}

}  // namespace
}  // namespace dosfs_test
