// Open files, whole-file helpers, delete and rename, and host errors as fault codes.
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/dosfs/dosfs.h"
#include "tests/platform/dosfs/FaultOf.h"
#include "tests/support/TempDrive.h"
#include "tests/support/Unprivileged.h"

namespace dosfs_test {
namespace {

namespace fs = std::filesystem;

// Exercises file access by DOS path against a temporary host folder mapped as drive C. Each test
// changes files through one side, the DOS layer or the host tree, and checks the result on the
// other, so both contents and host spellings are verified. Failures are compared as fault codes,
// which FaultOf takes from the exception. Some tests remap drive D to a system folder or drop
// privileges to get host errors that an ordinary folder would not give.
TEST(FaultCodeTest, HostErrorsMapToDosFaults) {
  struct Case {
    int err;
    int code;
  };
  // Several host errors share one code: a used-up quota (EDQUOT) and a file grown too large
  // (EFBIG) both count as a full disk.
  const Case cases[] = {
      {ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 75},       {EPERM, 75}, {EROFS, 75},
      {ENOSPC, 61}, {EDQUOT, 61},  {EFBIG, 61},        {EIO, 72},   {ENXIO, 71},
      {ENODEV, 71}, {EEXIST, 58},  {ENAMETOOLONG, 64}, {EBUSY, 75}, {EISDIR, 75},
  };
  for (const Case& c : cases) EXPECT_EQ(dosfs::FaultCodeForErrno(c.err), c.code) << c.err;
}

using FileTest = zek_test::TempDriveTest;

TEST_F(FileTest, OpenModesCreateTruncateAppendAndUpdate) {
  dosfs::WriteWholeFile("C:\\LOG.TXT", "first");
  // Shorter than the first text, so a missing truncation would leave "2ndst". The other case must
  // reach the same file, not make a second one.
  dosfs::WriteWholeFile("C:\\log.txt", "2nd");
  EXPECT_EQ(tree_.Read("LOG.TXT"), "2nd");
  dosfs::AppendToFile("C:\\Log.Txt", "+more");
  dosfs::AppendToFile("C:\\NEW.TXT", "made");
  EXPECT_EQ(tree_.Read("LOG.TXT"), "2nd+more");
  EXPECT_EQ(tree_.Read("NEW.TXT"), "made");

  dosfs::File update("C:\\LOG.TXT", dosfs::OpenMode::Update);
  // Offsets count from 0: "ND" replaces bytes 1 and 2, leaving the position at 3 and the size at
  // 8.
  update.Seek(1);
  update.Write("ND");
  EXPECT_EQ(update.Tell(), 3u);
  EXPECT_EQ(update.Size(), 8u);
  char head[3] = {};
  update.Seek(0);
  EXPECT_EQ(update.Read(head, 3), 3u);
  // Closed before the host reads the file, so the check does not depend on when writes are
  // flushed.
  update.Close();
  EXPECT_EQ(std::string(head, 3), "2ND");
  EXPECT_EQ(tree_.Read("LOG.TXT"), "2ND+more");

  // Read and Update need an existing file; neither may create one as a side effect.
  for (dosfs::OpenMode mode : {dosfs::OpenMode::Read, dosfs::OpenMode::Update}) {
    EXPECT_EQ(FaultOf([&] { dosfs::File missing("C:\\NOPE.TXT", mode); }), dosfs::kFileNotFound);
  }
  EXPECT_FALSE(fs::exists(tree_.Host("NOPE.TXT")));
}

TEST_F(FileTest, ReadComesShortOnlyAtTheEnd) {
  tree_.Write("ten.txt", "0123456789");
  dosfs::File file("C:\\TEN.TXT", dosfs::OpenMode::Read);
  char buffer[4];
  EXPECT_EQ(file.Read(buffer, 4), 4u);
  EXPECT_EQ(file.Read(buffer, 4), 4u);
  EXPECT_EQ(file.Read(buffer, 4), 2u);
  // Only the count returned by Read is valid: the last read filled two of the four bytes.
  EXPECT_EQ(std::string(buffer, 2), "89");
  EXPECT_EQ(file.Read(buffer, 4), 0u);
  // More than 65535 bytes, so a length cut to 16 bits would show as 3392.
  const std::string big(200000, 'x');
  tree_.Write("big.txt", big);
  EXPECT_EQ(dosfs::ReadWholeFile("C:\\BIG.TXT"), big);
}

TEST_F(FileTest, AFullDiskIsFaultSixtyOne) {
  // D:\FULL now resolves to /dev/full, the Linux device that opens normally but fails every write
  // with ENOSPC.
  dosfs::ConfigureDrives("C=" + tree_.Host() + ",D=/dev");
  dosfs::File full("D:\\FULL", dosfs::OpenMode::Write);
  try {
    full.Write("lost");
    FAIL() << "no fault";
  } catch (const dosfs::DosFault& fault) {
    EXPECT_EQ(fault.code(), dosfs::kDiskFull);
    EXPECT_STREQ(fault.what(), "D:\\FULL: No space left on device");
  }
  EXPECT_EQ(FaultOf([] { dosfs::AppendToFile("D:\\full", "x"); }), dosfs::kDiskFull);
}

TEST_F(FileTest, WritingWhereWeMayNotIsAnAccessFault) {
  tree_.MakeDir("Locked");
  tree_.Write("Locked/old.txt", "kept");
  fs::permissions(tree_.Host("Locked"), fs::perms::owner_all | fs::perms::others_read |
                                            fs::perms::others_exec | fs::perms::group_read |
                                            fs::perms::group_exec);
  // Root passes permission checks, so the call has to run as another user, who may enter and read
  // the folder but not add to it.
  const int code = zek_test::RunUnprivileged(
      [] { return FaultOf([] { dosfs::WriteWholeFile("C:\\LOCKED\\NEW.TXT", "x"); }); });
  EXPECT_EQ(code, dosfs::kPathFileAccess);
  // Here the file already exists, so its own mode decides, not the folder's.
  const int updateCode = zek_test::RunUnprivileged([] {
    return FaultOf([] { dosfs::File file("C:\\LOCKED\\OLD.TXT", dosfs::OpenMode::Update); });
  });
  EXPECT_EQ(updateCode, dosfs::kPathFileAccess);
  EXPECT_EQ(tree_.Read("Locked/old.txt"), "kept");
}

// sysfs refuses new files to every user, root included.
TEST_F(FileTest, AFolderEvenRootCannotWriteIsAnAccessFault) {
  if (!fs::is_directory("/sys/kernel")) GTEST_SKIP() << "no sysfs on this host";
  dosfs::ConfigureDrives("C=" + tree_.Host() + ",D=/sys");
  // A read-only mount of sysfs passes too, because EROFS maps to the same code as EACCES.
  EXPECT_EQ(FaultOf([] { dosfs::WriteWholeFile("D:\\ZEKTEST.DAT", "x"); }), dosfs::kPathFileAccess);
}

TEST_F(FileTest, OtherHostFaults) {
  tree_.MakeDir("Folder");
  tree_.Write("plain.txt", "x");
  // Longer than the 255 bytes that common Linux file systems allow for a name.
  const std::string tooLong(300, 'n');
  EXPECT_EQ(FaultOf([&] { dosfs::WriteWholeFile("C:\\" + tooLong, "x"); }), dosfs::kBadFileName);
  // Linux lets a folder be opened for reading, so the layer has to refuse it itself.
  EXPECT_EQ(FaultOf([] { dosfs::File file("C:\\FOLDER", dosfs::OpenMode::Read); }),
            dosfs::kPathFileAccess);
  EXPECT_EQ(FaultOf([] { dosfs::WriteWholeFile("C:\\FOLDER", "x"); }), dosfs::kPathFileAccess);
  dosfs::File readOnly("C:\\PLAIN.TXT", dosfs::OpenMode::Read);
  EXPECT_EQ(FaultOf([&] { readOnly.Write("y"); }), dosfs::kPathFileAccess);
  EXPECT_EQ(tree_.Read("plain.txt"), "x");
}

TEST_F(FileTest, AClosedOrMovedFromFileRefusesWork) {
  tree_.Write("data.txt", "abc");
  dosfs::File first("C:\\DATA.TXT", dosfs::OpenMode::Read);
  dosfs::File second(std::move(first));
  // The moved-from object is used on purpose: it must count as closed and raise a fault, not touch
  // the handle it gave away.
  EXPECT_FALSE(first.IsOpen());
  EXPECT_TRUE(second.IsOpen());
  EXPECT_EQ(second.HostPath(), tree_.Host("data.txt"));
  char byte;
  EXPECT_EQ(FaultOf([&] { first.Read(&byte, 1); }), dosfs::kPathFileAccess);
  EXPECT_EQ(second.Read(&byte, 1), 1u);
  EXPECT_EQ(byte, 'a');
  dosfs::File third;
  third = std::move(second);
  // The read position moves along with the handle: one byte was read through second.
  EXPECT_EQ(third.Tell(), 1u);
  third.Close();
  // Closing twice must do nothing, while other work on a closed file is a fault.
  third.Close();
  EXPECT_FALSE(third.IsOpen());
  EXPECT_EQ(FaultOf([&] { third.Size(); }), dosfs::kPathFileAccess);
  EXPECT_EQ(FaultOf([&] { third.Write("x"); }), dosfs::kPathFileAccess);
}

TEST_F(FileTest, ExistsAnswersWithoutFaultOrWait) {
  tree_.Write("Here.Txt");
  tree_.MakeDir("Folder");
  ASSERT_EQ(mkfifo(tree_.Host("pipe").c_str(), 0666), 0);
  EXPECT_TRUE(dosfs::Exists("C:\\HERE.TXT"));
  EXPECT_TRUE(dosfs::Exists("c:\\here.txt"));
  // Exists answers only for files, so a folder gives false, as do an empty path, an unmapped drive
  // and a step above the root.
  for (const char* absent : {"C:\\NOPE.TXT", "C:\\NODIR\\HERE.TXT", "C:\\FOLDER", "",
                             "Q:\\HERE.TXT", "C:\\..\\HERE.TXT"}) {
    EXPECT_FALSE(dosfs::Exists(absent)) << absent;
  }
  // A fifo without a writer opens at once instead of blocking the program.
  EXPECT_TRUE(dosfs::Exists("C:\\PIPE"));
}

TEST_F(FileTest, DeleteAndRenameWorkOnAnyCaseAndNeverOverwrite) {
  tree_.Write("Old.Txt", "old");
  tree_.Write("Keep.Txt", "keep");
  tree_.MakeDir("Folder");
  dosfs::Rename("C:\\OLD.TXT", "C:\\FOLDER\\Renamed.Txt");
  EXPECT_EQ(tree_.Read("Folder/Renamed.Txt"), "old");
  EXPECT_FALSE(fs::exists(tree_.Host("Old.Txt")));

  // To the host, renamed.txt and Renamed.Txt are different names, so its own rename would not
  // notice the clash; the layer must compare without case.
  EXPECT_EQ(FaultOf([] { dosfs::Rename("C:\\KEEP.TXT", "C:\\folder\\renamed.txt"); }),
            dosfs::kFileExists);
  EXPECT_EQ(tree_.Read("Keep.Txt"), "keep");
  EXPECT_EQ(tree_.Read("Folder/Renamed.Txt"), "old");
  EXPECT_EQ(FaultOf([] { dosfs::Rename("C:\\NOPE.TXT", "C:\\X.TXT"); }), dosfs::kFileNotFound);
  // The target matches the source itself, so this is no clash, and the host spelling stays as it
  // was.
  dosfs::Rename("C:\\keep.txt", "C:\\KEEP.TXT");
  EXPECT_EQ(tree_.Read("Keep.Txt"), "keep");

  dosfs::Delete("C:\\FOLDER\\RENAMED.TXT");
  EXPECT_FALSE(fs::exists(tree_.Host("Folder/Renamed.Txt")));
  EXPECT_EQ(FaultOf([] { dosfs::Delete("C:\\FOLDER\\RENAMED.TXT"); }), dosfs::kFileNotFound);
  EXPECT_EQ(FaultOf([] { dosfs::Delete("C:\\FOLDER"); }), dosfs::kPathFileAccess);
  EXPECT_TRUE(fs::is_directory(tree_.Host("Folder")));
}

}  // namespace
}  // namespace dosfs_test
