// Directory searches and their entry buffers, the drive and directory services, the
// existence and directory tests, the copy of one file and the checker's variants.
#include <sys/stat.h>

#include <set>
#include <vector>

#include "common/files/DirServices.h"
#include "tests/support/TempDrive.h"

namespace {

using DirServices = zek_test::TwoDriveTest;

using files::EntryBuffer;

// Every name a search yields, hidden entries shown as "(hidden)", in order.
std::vector<std::string> Listing(const std::string& spec, int attr) {
  std::vector<std::string> names;
  EntryBuffer entry(files::kEntryBufferSize, ' ');
  int err = files::FindFirst(entry, spec, attr);
  while (err == 0) {
    // Bit 2 of the attribute marks a hidden entry. Its name is replaced by a fixed word, so the
    // expected lists don't depend on how a name such as .hid is presented.
    names.push_back((files::EntryAttr(entry) & 2) ? "(hidden)" : files::EntryName(entry));
    err = files::FindNext(entry);
  }
  // The loop stops on any nonzero code, and only 18 means that the matches ran out. A spec without
  // a single match gives 2 from FindFirst, so this helper suits only specs that match something.
  EXPECT_EQ(err, 18) << spec;
  return names;
}

using Names = std::vector<std::string>;

TEST_F(DirServices, FindFirstSelectsEntriesByAttribute) {
  tree_.Write("d/b.txt", "b");
  tree_.Write("d/a.txt", "a");
  tree_.Write("d/.hid", "h");
  tree_.MakeDir("d/sub");
  tree_.Write("d/sub/x.txt", "x");
  // A pipe is neither a plain file nor a directory; it shows up only when the attribute includes
  // 4.
  ASSERT_EQ(mkfifo(tree_.Host("d/pipe").c_str(), 0600), 0);
  // The attribute adds kinds of entry to the plain files, which are listed in every case: 2 adds
  // hidden ones, 4 the pipe, 16 directories, and 22 = 16 + 4 + 2 all three. The names are compared
  // in order, and b.txt is written before a.txt, so the order of creation would fail. The dot
  // entries appear in SUB but not in the root.
  struct Case {
    std::string spec;
    int attr;
    Names expected;
  } cases[] = {
      {"D:\\*.*", 0, {"A.TXT", "B.TXT"}},
      {"D:\\*.*", 16, {"A.TXT", "B.TXT", "SUB"}},
      {"D:\\*.*", 2, {"(hidden)", "A.TXT", "B.TXT"}},
      {"D:\\*.*", 4, {"A.TXT", "B.TXT", "PIPE"}},
      {"D:\\*.*", 22, {"(hidden)", "A.TXT", "B.TXT", "PIPE", "SUB"}},
      {"D:\\SUB\\*.*", 16, {".", "..", "X.TXT"}},
      {"D:\\SUB\\*.*", 0, {"X.TXT"}},
      {"d:\\a.TXT", 0, {"A.TXT"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Listing(c.spec, c.attr), c.expected) << c.spec << " " << c.attr;
}

TEST_F(DirServices, EntryBufferHoldsTheDirectoryEntryLayout) {
  tree_.Write("d/a.txt", "12345");
  dosfs::SetFileTime("D:\\A.TXT", {1999, 12, 31, 23, 59, 58});
  EntryBuffer entry(files::kEntryBufferSize, ' ');
  ASSERT_EQ(files::FindFirst(entry, "D:\\A.TXT", 0), 0);

  // Where char is signed, a byte above 127 would turn negative and spoil the ORs below. The high
  // byte of the time is such a byte, 191.
  auto byte = [&entry](std::size_t at) { return static_cast<unsigned char>(entry[at]); };
  // Hours start at bit 11, minutes at bit 5, and seconds are stored halved, so 58 becomes 29.
  // 23:59:58 packs to 47104 + 1888 + 29 = 49021.
  unsigned time = (23u << 11) | (59u << 5) | 29u;
  // The year counts from 1980, so 1999 is 19, and the date packs to 9728 + 384 + 31 = 10143.
  unsigned date = (19u << 9) | (12u << 5) | 31u;
  EXPECT_EQ(byte(21), 32);
  EXPECT_EQ(byte(22) | byte(23) << 8, time);
  EXPECT_EQ(byte(24) | byte(25) << 8, date);
  // Numbers lie in the buffer with the low byte first; the size takes four bytes.
  EXPECT_EQ(byte(26) | byte(27) << 8 | byte(28) << 16 | byte(29) << 24, 5u);
  // The explicit length 6 keeps the zero byte that ends the name in the comparison.
  EXPECT_EQ(entry.substr(30, 6), std::string("A.TXT\0", 6));
  // The search must leave the bytes from 43 on as the caller filled them. Exactly 21 blanks are
  // expected, which also fixes the buffer's length at 64.
  EXPECT_EQ(entry.substr(43), std::string(21, ' '));

  EXPECT_EQ(files::EntryAttr(entry), 32);
  EXPECT_EQ(files::EntryName(entry), "A.TXT");
  EXPECT_EQ(files::EntrySize(entry), 5u);
  EXPECT_EQ(files::EntryDate(entry), "12-31-1999");
  EXPECT_EQ(files::EntryTime(entry), "23:59:58");

  // An empty buffer is not refused: FindFirst grows it to the minimum size, and the name can still
  // be read from it.
  EntryBuffer tooShort;
  ASSERT_EQ(files::FindFirst(tooShort, "D:\\A.TXT", 0), 0);
  EXPECT_EQ(tooShort.size(), files::kEntryBufferMinSize);
  EXPECT_EQ(files::EntryName(tooShort), "A.TXT");
}

TEST_F(DirServices, SearchesGoOnFromTheBufferThatStartedThem) {
  for (const char* name : {"t1.txt", "t2.txt", "t3.txt", "d1.dat", "d2.dat"}) {
    tree_.Write(std::string("d/") + name, name);
  }
  EntryBuffer texts(files::kEntryBufferSize, ' ');
  EntryBuffer data(files::kEntryBufferSize, ' ');
  ASSERT_EQ(files::FindFirst(texts, "D:\\*.TXT", 0), 0);
  ASSERT_EQ(files::FindFirst(data, "D:\\*.DAT", 0), 0);
  Names textNames{files::EntryName(texts)};
  Names dataNames{files::EntryName(data)};
  // The second search is advanced while the first is still open, so a single shared search
  // position would mix up the two lists.
  ASSERT_EQ(files::FindNext(data), 0);
  dataNames.push_back(files::EntryName(data));
  while (files::FindNext(texts) == 0) textNames.push_back(files::EntryName(texts));

  EXPECT_EQ(textNames, (Names{"T1.TXT", "T2.TXT", "T3.TXT"}));
  EXPECT_EQ(dataNames, (Names{"D1.DAT", "D2.DAT"}));
  // A finished search keeps answering 18 however often it is asked, and so does a buffer that no
  // search was started from.
  EXPECT_EQ(files::FindNext(data), 18);
  EXPECT_EQ(files::FindNext(texts), 18);
  EntryBuffer untouched(files::kEntryBufferSize, ' ');
  EXPECT_EQ(files::FindNext(untouched), 18);

  // A buffer started again begins a new search.
  ASSERT_EQ(files::FindFirst(texts, "D:\\*.TXT", 0), 0);
  EXPECT_EQ(files::EntryName(texts), "T1.TXT");
}

// However many searches a program leaves open, none is ended behind its back.
TEST_F(DirServices, SearchesLeftOpenAllGoOn) {
  tree_.Write("d/a.txt", "a");
  tree_.Write("d/b.txt", "b");
  std::vector<EntryBuffer> open(100, EntryBuffer(files::kEntryBufferSize, ' '));
  // All hundred searches are started before the first is advanced, so each one's position must
  // survive the 99 others.
  for (EntryBuffer& entry : open) ASSERT_EQ(files::FindFirst(entry, "D:\\*.TXT", 0), 0);
  for (EntryBuffer& entry : open) {
    ASSERT_EQ(files::FindNext(entry), 0);
    EXPECT_EQ(files::EntryName(entry), "B.TXT");
    EXPECT_EQ(files::FindNext(entry), 18);
  }
}

TEST_F(DirServices, SearchFailuresGiveTheirCodes) {
  tree_.Write("d/a.txt", "a");
  // Code 2 means that nothing matches in a directory that exists, or that the spec is empty. Code
  // 3 means that the directory part is missing or, as with A.TXT, names a file.
  struct Case {
    std::string spec;
    int err;
  } cases[] = {
      {"", 2}, {"D:\\NONE.TXT", 2}, {"D:\\*.XYZ", 2}, {"D:\\NODIR\\*.*", 3}, {"D:\\A.TXT\\*.*", 3},
  };
  for (const Case& c : cases) {
    EntryBuffer entry(files::kEntryBufferSize, ' ');
    EXPECT_EQ(files::FindFirst(entry, c.spec, 0), c.err) << c.spec;
  }
}

// Names are used whole: an install path may take 77 characters, and the data
// directory and a pattern added to it run past the 79 that DOS's buffers held.
TEST_F(DirServices, LongNamesAreUsedWhole) {
  std::string dirs;
  for (int i = 0; i < 40; ++i) dirs += "x/";
  tree_.MakeDir("d/" + dirs);
  tree_.Write("d/" + dirs + "(05)0.txt", "f");
  std::string dir = "D:\\";
  for (int i = 0; i < 40; ++i) dir += "X\\";
  // The directory is 3 + 40 * 2 = 83 characters long, and the 6 of the pattern bring it to 89.
  ASSERT_GT(dir.size() + 6, 79u);

  EntryBuffer entry(files::kEntryBufferSize, ' ');
  EXPECT_EQ(files::FindFirst(entry, dir + "(*.txt", 0), 0);
  EXPECT_EQ(files::EntryName(entry), "(05)0.TXT");
  EXPECT_TRUE(files::FileExists(dir + "(05)0.txt"));
  // The tail must count: if the name were cut back to the length of the real one, this would
  // wrongly be found.
  EXPECT_FALSE(files::FileExists(dir + "(05)0.txtJUNK"));
  // The trailing backslash is dropped to test the bare directory name.
  EXPECT_TRUE(files::IsDirectory(dir.substr(0, dir.size() - 1)));
  int count = 0;
  EXPECT_EQ(files::CountFiles(dir + "(*.txt", 32, count), 0);
  EXPECT_EQ(count, 1);
}

TEST_F(DirServices, CurrentDriveAndDirectory) {
  WorkInD();
  EXPECT_EQ(files::CurrentDrive(), "D");
  // An empty argument means the current drive; otherwise the first letter decides, in either case
  // and with or without a colon. The empty result for A differs from the lone backslash of a root.
  EXPECT_EQ(files::CurrentDir(""), "\\WORK");
  EXPECT_EQ(files::CurrentDir("d"), "\\WORK");
  EXPECT_EQ(files::CurrentDir("C:"), "\\");
  EXPECT_EQ(files::CurrentDir("A"), "");

  // Selecting A, which has no current directory here, or an empty name leaves the current drive as
  // it was, without an error.
  files::SelectDrive("a");
  EXPECT_EQ(files::CurrentDrive(), "D");
  files::SelectDrive("");
  EXPECT_EQ(files::CurrentDrive(), "D");
  files::SelectDrive("c:\\anything");
  EXPECT_EQ(files::CurrentDrive(), "C");
}

TEST_F(DirServices, IsDirectoryCases) {
  WorkInD();
  tree_.Write("d/work/notes.txt", "n");
  // Relative paths start from D:\WORK, so ".." is the root while "work" would be D:\WORK\WORK,
  // which doesn't exist. Wildcards are never expanded: D:\WO* is false although WORK would fit it.
  struct Case {
    std::string path;
    bool expected;
  } cases[] = {
      {"", false},
      {"\\", true},
      {"D:", true},
      {"d:\\", true},
      {"C:", true},
      {"A:", false},
      {"A:\\", false},
      {"D:\\WORK", true},
      {"..", true},
      {"work", false},
      {"D:\\WORK\\NOTES.TXT", false},
      {"D:\\WO*", false},
      {"D:\\W?RK", false},
      {"D:\\MISSING", false},
      {"A:\\X", false},
  };
  for (const Case& c : cases) EXPECT_EQ(files::IsDirectory(c.path), c.expected) << c.path;
  // The cases ask about drives C: and A: too, and none of them may leave another drive selected.
  EXPECT_EQ(files::CurrentDrive(), "D");
}

TEST_F(DirServices, FileExistsCases) {
  tree_.Write("d/here.txt", "h");
  tree_.MakeDir("d/sub");
  EXPECT_TRUE(files::FileExists("D:\\HERE.TXT"));
  EXPECT_TRUE(files::FileExists("d:\\here.txt"));
  EXPECT_FALSE(files::FileExists("D:\\GONE.TXT"));
  EXPECT_FALSE(files::FileExists("D:\\NODIR\\HERE.TXT"));
  EXPECT_FALSE(files::FileExists(""));
}

// "NOTES." is NOTES to every service, not only to a search.
TEST_F(DirServices, ANameEndingInADotHasNoExtension) {
  tree_.Write("d/notes", "text");
  EXPECT_TRUE(files::FileExists("D:\\NOTES."));
  EXPECT_EQ(Listing("D:\\NOTES.", 0), Names{"NOTES"});
  EXPECT_EQ(files::CopyFile("D:\\NOTES.", "D:\\COPY."), 0);
  EXPECT_EQ(tree_.Read("d/COPY"), "text");
  // Looks at the host folder directly, because the DOS services treat both spellings as one name
  // and could not tell them apart.
  EXPECT_FALSE(std::filesystem::exists(tree_.Host("d/COPY.")));
}

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // Multiples of 7 alone would repeat every 256 bytes, so a misplaced block could go unseen. The
  // added i / 251 breaks the repeat: byte 0 is 0, byte 256 is 1 and byte 16384 is 65.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

TEST_F(DirServices, CopyFileKeepsBytesDateAndTime) {
  const dosfs::DateTime stamp{2001, 2, 3, 4, 5, 6};
  for (std::size_t size : {std::size_t{0}, std::size_t{16384}, std::size_t{40000}}) {
    SCOPED_TRACE(size);
    tree_.Write("d/source.bin", Pattern(size));
    tree_.Write("d/copy.bin", std::string(50000, 'x'));  // an older, longer copy is replaced
    // The stamp is set after the write, which would otherwise give the file the present time.
    dosfs::SetFileTime("D:\\SOURCE.BIN", stamp);
    EXPECT_EQ(files::CopyFile("D:\\SOURCE.BIN", "D:\\COPY.BIN"), 0);
    EXPECT_EQ(tree_.Read("d/copy.bin"), Pattern(size));
    EXPECT_EQ(dosfs::GetFileTime("D:\\COPY.BIN"), stamp);
  }
}

TEST_F(DirServices, CopyFileFailures) {
  tree_.Write("d/a.txt", "keep");
  // E: leads to the same host folder as D:, and F:\FULL becomes the host's /dev/full, a device
  // that fails every write for lack of space.
  tree_.MapDrives("E=" + tree_.Host("d") + ",F=/dev");
  struct Case {
    std::string source, dest;
    int err;
  } cases[] = {
      {"", "D:\\X", 2},
      {"D:\\A.TXT", "", 2},
      {"D:\\MISSING", "D:\\X", 2},
      {"D:\\A.TXT", "D:\\NODIR\\X", 3},
      {"D:\\A.TXT", "E:\\A.TXT", -2},  // one host file under two drives
      {"D:\\A.TXT", "F:\\FULL", 39},   // a disk with no room left
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files::CopyFile(c.source, c.dest), c.err) << c.source << " -> " << c.dest;
  }
  // The copy onto itself through E: has to be noticed before the target is opened for writing, or
  // the source would be emptied.
  EXPECT_EQ(tree_.Read("d/a.txt"), "keep");
}

TEST_F(DirServices, CountFilesCases) {
  WorkInD();
  tree_.Write("d/work/a.txt", "a");
  tree_.Write("d/work/b.txt", "b");
  tree_.Write("d/work/.h", "h");
  tree_.MakeDir("d/work/s1");
  tree_.MakeDir("d/work/s2");
  // A positive attribute adds kinds to the plain files, a negative one counts only entries of that
  // kind. For *.* the 2 files give 2 at 0; the directories S1, S2, "." and ".." make 6 at 16 and 4
  // at -16; the hidden file makes 7 at 18 and 1 at -2.
  struct Case {
    std::string spec;
    int attr;
    int err;
    int count;
  } cases[] = {
      {"*.*", 0, 0, 2},   {"*.*", 16, 0, 6},       {"*.*", -16, 0, 4}, {"*.*", 18, 0, 7},
      {"*.*", -2, 0, 1},  {"*.TXT", 32, 0, 2},     {"S?", -16, 0, 2},  {"", 0, 2, 0},
      {"*.XYZ", 0, 2, 0}, {"NODIR\\*.*", 0, 3, 0},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that the count is set to 0 on failure too.
    int count = -1;
    EXPECT_EQ(files::CountFiles(c.spec, c.attr, count), c.err) << c.spec << " " << c.attr;
    EXPECT_EQ(count, c.count) << c.spec << " " << c.attr;
  }
}

TEST_F(DirServices, InternalSearchAndItsNameBuffer) {
  tree_.Write("d/a.txt", "a");
  tree_.Write("d/bb.txt", "b");
  // These variants take no entry buffer, so the search position is kept by the service, and the
  // name calls below refer to its latest match.
  ASSERT_EQ(files::FindFirstInternal("D:\\*.TXT", 0), 0);
  // One byte short of the 12 that an 8.3 name can take. The call refuses by the buffer's size,
  // although A.TXT would fit, and leaves the buffer alone.
  std::string tooSmall(11, ' ');
  EXPECT_EQ(files::EntryNameInternal(tooSmall), -1);
  EXPECT_EQ(tooSmall, std::string(11, ' '));
  std::string buffer(12, ' ');
  EXPECT_EQ(files::EntryNameInternal(buffer), 5);
  EXPECT_EQ(buffer, "A.TXT       ");
  ASSERT_EQ(files::FindNextInternal(), 0);
  EXPECT_EQ(files::EntryNameInternal(buffer), 6);
  // Only the returned length of 6 is compared; what lies behind the name is left open here.
  EXPECT_EQ(buffer.substr(0, 6), "BB.TXT");
  EXPECT_EQ(files::FindNextInternal(), 18);
  EXPECT_EQ(files::FindFirstInternal("", 32), 2);
}

}  // namespace
