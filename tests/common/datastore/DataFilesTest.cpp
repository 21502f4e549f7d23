// The shared files as the programs use them: paths built from ProgramDir, count and
// list files, stamp lists and the FileStamp of a file.
#include <gtest/gtest.h>

#include "common/datastore/DataFiles.h"
#include "common/datastore/FileStamp.h"
#include "common/datastore/NumberFiles.h"
#include "common/datastore/TextFiles.h"
#include "tests/support/TempDrive.h"

namespace {

// The expected strings are compared exactly, so the case of each letter counts as well as the
// joining of the parts.
TEST(DataFiles, PathsAreProgramDirPrefixes) {
  EXPECT_EQ(datastore::DataDir("C:\\ZEK\\"), "C:\\ZEK\\zekdat\\");
  // Without its backslash the names run into the directory name.
  EXPECT_EQ(datastore::DataDir("C:\\ZEK"), "C:\\ZEKzekdat\\");
  // The first argument is the data directory, already ending in its backslash, and the second is
  // the base name that the three extensions are added to.
  const datastore::IndexFiles capture = datastore::IndexFilesFor("C:\\ZEK\\zekdat\\", "$current");
  EXPECT_EQ(capture.rec, "C:\\ZEK\\zekdat\\$current.rec");
  EXPECT_EQ(capture.num, "C:\\ZEK\\zekdat\\$current.num");
  EXPECT_EQ(capture.mes, "C:\\ZEK\\zekdat\\$current.mes");
  const datastore::ConferenceFiles conference = datastore::ConferenceFilesFor("D:\\", "(07)0");
  EXPECT_EQ(conference.txt, "D:\\(07)0.txt");
  EXPECT_EQ(conference.index.rec, "D:\\(07)0.rec");
  // A conference's .NUM and .MES are upper case while .rec and .txt stay lower, unlike the
  // capture's index files above.
  EXPECT_EQ(conference.index.num, "D:\\(07)0.NUM");
  EXPECT_EQ(conference.index.mes, "D:\\(07)0.MES");
  // Only the extension is cut off; a name without one comes back whole.
  EXPECT_EQ(datastore::MessageFileBase("$current.txt"), "$current");
  EXPECT_EQ(datastore::MessageFileBase("NOTES"), "NOTES");
}

TEST(DataFiles, FileStampHasTwoDigitFieldsAndFourDigitYear) {
  EXPECT_EQ(datastore::FormatFileStamp(datastore::kCaptureTime), datastore::kCaptureStamp);
  // The month comes first, and date and time join without a space: 10 characters of date and 8 of
  // time make the 18 checked below.
  EXPECT_EQ(datastore::FormatFileStamp({2024, 12, 3, 23, 5, 58}), "12-03-202423:05:58");
  EXPECT_EQ(datastore::FormatFileStamp({1999, 7, 9, 0, 0, 0}).size(), 18u);
}

class CountFiles : public zek_test::TempDriveTest {};

TEST_F(CountFiles, MissingEmptyOrWordyCountsReadAsZero) {
  // ReadFirstNumber tells a missing file apart by returning nullopt, where ReadCount folds that
  // into 0.
  EXPECT_EQ(datastore::ReadFirstNumber(Dos("NONE.MES")), std::nullopt);
  EXPECT_EQ(datastore::ReadCount(Dos("NONE.MES")), 0);
  struct Case {
    const char* bytes;
    // Only the first line counts: " 3 " gives 3 despite the text after it, "12" needs no line end,
    // and a 9 on the second line is not reached, so the count is 0.
    std::int64_t count;
  } const cases[] = {
      {"", 0}, {"Begin\r\n", 0}, {" 3 \r\nBegin\r\n", 3}, {"12", 12}, {"\r\n 9 \r\n", 0},
  };
  for (const Case& c : cases) {
    tree_.Write("COUNT.MES", c.bytes);
    EXPECT_EQ(datastore::ReadCount(Dos("COUNT.MES")), c.count) << c.bytes;
  }
}

TEST_F(CountFiles, WrittenListsAndCountsAreExactNumberLines) {
  // AppendNumber creates the missing file and then adds to it, while WriteCount replaces the
  // content, so the 7 is gone after the 2 is written.
  datastore::AppendNumber(Dos("x.rec"), 1);
  datastore::AppendNumber(Dos("x.rec"), 501);
  datastore::WriteCount(Dos("x.mes"), 7);
  datastore::WriteCount(Dos("x.mes"), 2);
  EXPECT_EQ(tree_.Read("x.rec"), " 1 \r\n 501 \r\n");
  EXPECT_EQ(tree_.Read("x.mes"), " 2 \r\n");
  // The list was written as x.rec, so this also shows that DOS names are found whatever their
  // case.
  EXPECT_EQ(datastore::ReadNumberList(Dos("X.REC")), (std::vector<std::int64_t>{1, 501}));
  // A missing list is a fault, unlike a missing count, which reads as 0.
  EXPECT_THROW(datastore::ReadNumberList(Dos("none.rec")), dosfs::DosFault);
}

TEST_F(CountFiles, AppendedLineStaysALineOfItsOwn) {
  datastore::AppendLine(Dos("ORIGINAL.ZEK"), datastore::kCaptureStamp);
  EXPECT_EQ(tree_.Read("ORIGINAL.ZEK"), "01-01-198001:01:00\r\n");
  tree_.Write("CONFDATE.DAT", "02-03-199904:05:06");  // last line left without its CR LF
  datastore::AppendLine(Dos("confdate.dat"), datastore::kCaptureStamp);
  EXPECT_EQ(tree_.Read("CONFDATE.DAT"), "02-03-199904:05:06\r\n01-01-198001:01:00\r\n");
  EXPECT_TRUE(datastore::FileHasLine(Dos("Confdate.dat"), datastore::kCaptureStamp));
  // The whole line must match: this date is only the start of the first line, so it is not found.
  EXPECT_FALSE(datastore::FileHasLine(Dos("Confdate.dat"), "02-03-1999"));
  EXPECT_FALSE(datastore::FileHasLine(Dos("missing.dat"), datastore::kCaptureStamp));
}

TEST_F(CountFiles, FileStampOfAFileDatedToTheCaptureTime) {
  tree_.Write("$current.txt", "Ouch!\r\n");
  // Dating the file explicitly makes its stamp predictable; otherwise it would carry the time of
  // the test run.
  dosfs::SetFileTime(Dos("$current.txt"), datastore::kCaptureTime);
  EXPECT_EQ(datastore::FileStamp(Dos("$CURRENT.TXT")), datastore::kCaptureStamp);
  EXPECT_THROW(datastore::FileStamp(Dos("none.txt")), dosfs::DosFault);
}

}  // namespace
