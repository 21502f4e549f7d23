// DOS date and time words, and the directory date and time of host files.
#include <sys/stat.h>
#include <utime.h>

#include <ctime>

#include "platform/dosfs/dosfs.h"
#include "tests/platform/dosfs/FaultOf.h"
#include "tests/support/TempDrive.h"

namespace dosfs_test {
namespace {

// Checks the two 16-bit words that hold a DOS date and time, first as plain values, then through
// real files. The file tests set a time by DOS path and read it back through GetFileTime, the
// host's stat and Search, so all three must agree. Missing names must raise faults.
TEST(DateTimeWordsTest, PackAndUnpackTheDirectoryLayout) {
  struct Case {
    dosfs::DateTime dt;
    std::uint16_t date;
    std::uint16_t time;
  };
  // The date word is (year - 1980) * 512 + month * 32 + day; the time word is hour * 2048 + minute
  // * 32 + second / 2. For 2024-02-29, 44 * 512 + 64 + 29 is 0x585D. 2107 is the last year, since
  // 127 fills its seven bits.
  const Case cases[] = {
      {{1980, 1, 1, 1, 1, 0}, 0x0021, 0x0820},
      {{1980, 1, 1, 0, 0, 0}, 0x0021, 0x0000},
      {{2024, 2, 29, 13, 45, 30}, 0x585D, 0x6DAF},
      {{2107, 12, 31, 23, 59, 58}, 0xFF9F, 0xBF7D},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dosfs::PackDate(c.dt), c.date) << c.dt.year;
    EXPECT_EQ(dosfs::PackTime(c.dt), c.time) << c.dt.year;
    EXPECT_EQ(dosfs::Unpack(c.date, c.time), c.dt) << c.dt.year;
  }
  // Two-second resolution: an odd second is stored as the even one below it.
  EXPECT_EQ(dosfs::PackTime({2000, 1, 1, 12, 0, 31}), dosfs::PackTime({2000, 1, 1, 12, 0, 30}));
}

using FileTimeTest = zek_test::TempDriveTest;

TEST_F(FileTimeTest, SetAndGetRoundTripInEvenSeconds) {
  tree_.Write("stamp.txt");
  const dosfs::DateTime capture{1980, 1, 1, 1, 1, 0};
  dosfs::SetFileTime("C:\\STAMP.TXT", capture);
  EXPECT_EQ(dosfs::GetFileTime("c:\\stamp.txt"), capture);

  std::tm local{};
  local.tm_year = 80;
  local.tm_mday = 1;
  local.tm_hour = 1;
  local.tm_min = 1;
  // Lets mktime decide on daylight saving. The host must hold 01:01 local time, not UTC.
  local.tm_isdst = -1;
  struct stat st;
  ASSERT_EQ(stat(tree_.Host("stamp.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, std::mktime(&local));

  dosfs::SetFileTime("C:\\STAMP.TXT", {2023, 6, 15, 10, 20, 31});
  EXPECT_EQ(dosfs::GetFileTime("C:\\STAMP.TXT"), (dosfs::DateTime{2023, 6, 15, 10, 20, 30}));
  const std::vector<dosfs::DirEntry> found = dosfs::Search("C:\\STAMP.TXT");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(dosfs::Unpack(found[0].date, found[0].time),
            (dosfs::DateTime{2023, 6, 15, 10, 20, 30}));
}

TEST_F(FileTimeTest, HostTimesBeforeNineteenEightyShowAsItsFirstSecond) {
  tree_.Write("old.txt");
  // 1970 cannot be stored in a year field that counts from 1980.
  const utimbuf epoch{0, 0};
  ASSERT_EQ(utime(tree_.Host("old.txt").c_str(), &epoch), 0);
  EXPECT_EQ(dosfs::GetFileTime("C:\\OLD.TXT"), (dosfs::DateTime{1980, 1, 1, 0, 0, 0}));
}

TEST_F(FileTimeTest, MissingFilesAreFaults) {
  EXPECT_EQ(FaultOf([] { dosfs::GetFileTime("C:\\NOPE.TXT"); }), dosfs::kFileNotFound);
  EXPECT_EQ(FaultOf([] { dosfs::SetFileTime("C:\\NODIR\\X.TXT", {}); }), dosfs::kPathNotFound);
}

}  // namespace
}  // namespace dosfs_test
