// The capture cycle across the real zekrep in a real install: what each run leaves
// in the capture, index, count and list files, BigMode, the reset once the viewer
// has filed the capture file, and the restart of an orphaned index.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "tests/capture/CaptureInstall.h"
#include "tests/support/ProgramRun.h"

namespace {

using zek_test::ProgramResult;

constexpr const char* kStamp = "01-01-198001:01:00";

class CaptureCycle : public CaptureInstall {
 protected:
  // The saved list's 8 lines for a message: an empty line, then its 7 header lines.
  static std::string SavedEntry(const std::string& message) {
    // Seven full lines must be present in the message, because FirstLines looks for that many line
    // ends.
    return "\r\n" + FirstLines(message, 7);
  }
  // The capture file's directory time as local broken-down time.
  std::tm CaptureFileTime() const {
    struct stat info {};
    EXPECT_EQ(stat((install_ / "$current.txt").c_str(), &info), 0);
    std::tm local{};
    localtime_r(&info.st_mtime, &local);
    return local;
  }
};

TEST_F(CaptureCycle, FirstAndSecondCaptureAreIndexedByteExact) {
  // Padded to exactly 500 bytes so that the start of the second message is a known number.
  const std::string first = MakeMessage(10, "First", 500);
  const std::string second = MakeMessage(12, "Second");
  ASSERT_EQ(first.size(), 500u);

  WriteCurrentMsg(first);
  ProgramResult run = RunZekrep();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("You have saved 1 Messages this session."), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" 10 lines in message."), std::string::npos) << run.out;
  EXPECT_EQ(Read("$current.txt"), first);
  EXPECT_EQ(Read("zekdat/$current.rec"), " 1 \r\n");
  EXPECT_EQ(Read("zekdat/$current.num"), " 10 \r\n");
  EXPECT_EQ(Read("zekdat/$current.mes"), " 1 \r\n");
  EXPECT_EQ(Read("zekdat/$zeksave.con"), " 1 \r\n");
  EXPECT_EQ(Read("zekdat/$zeksave.$$$"), SavedEntry(first));

  WriteCurrentMsg(second);
  run = RunZekrep();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("You have saved 2 Messages this session."), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" 12 lines in message."), std::string::npos) << run.out;
  EXPECT_EQ(Read("$current.txt"), first + second);
  // Starts count from 1, not 0: after 500 bytes the second message begins at byte 501.
  EXPECT_EQ(Read("zekdat/$current.rec"), " 1 \r\n 501 \r\n");
  EXPECT_EQ(Read("zekdat/$current.num"), " 10 \r\n 12 \r\n");
  EXPECT_EQ(Read("zekdat/$current.mes"), " 2 \r\n");
  EXPECT_EQ(Read("zekdat/$zeksave.con"), " 2 \r\n");
  const std::string saved = Read("zekdat/$zeksave.$$$");
  EXPECT_EQ(saved, SavedEntry(first) + SavedEntry(second));
  // Two messages of 8 lines each: the empty line and 7 header lines, however long the body is.
  EXPECT_EQ(CountLines(saved), 16);
  EXPECT_EQ(Read("zekdat/ORIGINAL.ZEK"), std::string(kStamp) + "\r\n");
  EXPECT_EQ(Read("zekdat/CONFDATE.DAT"), "");

  // The file's own time must agree with the stamp in ORIGINAL.ZEK, here 1 January 1980 at 01:01:00
  // local time.
  const std::tm stamp = CaptureFileTime();
  EXPECT_EQ(stamp.tm_year + 1900, 1980);
  EXPECT_EQ(stamp.tm_mon + 1, 1);
  EXPECT_EQ(stamp.tm_mday, 1);
  EXPECT_EQ(stamp.tm_hour, 1);
  EXPECT_EQ(stamp.tm_min, 1);
  EXPECT_EQ(stamp.tm_sec, 0);
}

TEST_F(CaptureCycle, LineEndsOfOtherSystemsAreStoredAsCrLf) {
  // A lone LF ends a line; a last line without its end gets one.
  std::string message = MakeMessage(8, "Unix");
  std::string unixEnds;
  for (char c : message) {
    if (c != '\r') unixEnds += c;
  }
  // Drops the final LF, so the last line has no end at all and zekrep has to supply it.
  unixEnds.pop_back();
  WriteCurrentMsg(unixEnds);
  ASSERT_EQ(RunZekrep().status, 0);
  EXPECT_EQ(Read("$current.txt"), message);
  EXPECT_EQ(Read("zekdat/$current.num"), " 8 \r\n");
}

// Seven lines is the shortest message accepted; CaptureFailure shows six being refused. With no
// body, the saved entry is the whole message after an empty line.
TEST_F(CaptureCycle, ExactlySevenLinesAreStoredWhole) {
  const std::string message = MakeMessage(7, "Header");
  WriteCurrentMsg(message);
  const ProgramResult run = RunZekrep();
  EXPECT_NE(run.out.find(" 7 lines in message."), std::string::npos) << run.out;
  EXPECT_EQ(Read("$current.txt"), message);
  EXPECT_EQ(Read("zekdat/$current.num"), " 7 \r\n");
  EXPECT_EQ(Read("zekdat/$zeksave.$$$"), SavedEntry(message));
}

// Spaces before the word are ignored, but a space or anything else after it turns BigMode off,
// whether it comes in the same argument or in a second one. Upper or lower case makes no
// difference.
TEST_F(CaptureCycle, BigModeOnlyForTheWordBigAlone) {
  // Letters a-z change; digits, punctuation and bytes above 127 do not.
  const std::string message = MakeMessage(9, "Mixed") +
                              "caf\x82 \x81"
                              "ber 42 {x}\r\n";
  const std::string big = [&] {
    std::string upper = message;
    for (char& c : upper) {
      // The range test leaves bytes such as 0x82 alone whether char is signed or not, since
      // neither 130 nor -126 lies between 'a' and 'z'.
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return upper;
  }();
  struct Case {
    std::vector<std::string> args;
    bool bigMode;
  } const cases[] = {
      {{"BIG"}, true},   {{"big"}, true},     {{"  BIG"}, true},
      {{"bIg"}, true},   {{"BIG x"}, false},  {{"BIG", "x"}, false},
      {{"BIG "}, false}, {{"BIGGER"}, false}, {{}, false},
  };
  for (const Case& c : cases) {
    // Each case needs a capture file and saved list holding one message. The index goes too,
    // because an index without its capture file would make zekrep write "Ouch!" first, as a later
    // test shows.
    std::filesystem::remove(install_ / "$current.txt");
    std::filesystem::remove(install_ / "zekdat" / "$zeksave.$$$");
    std::filesystem::remove(install_ / "zekdat" / "$current.rec");
    WriteCurrentMsg(message);
    ASSERT_EQ(RunZekrep(c.args).status, 0);
    const std::string& expected = c.bigMode ? big : message;
    const std::string label = c.args.empty() ? "(none)" : "'" + c.args[0] + "'";
    EXPECT_EQ(Read("$current.txt"), expected) << label;
    EXPECT_EQ(Read("zekdat/$zeksave.$$$"), SavedEntry(expected)) << label;
  }
}

// The stamp is listed twice among two others. Both copies must go and the others must keep their
// order, while the two old messages give way to the fresh one and every count starts again at 1.
TEST_F(CaptureCycle, FiledCaptureIsResetAndOtherStampsKept) {
  WriteCurrentMsg(MakeMessage(9, "Old"));
  ASSERT_EQ(RunZekrep().status, 0);
  ASSERT_EQ(RunZekrep().status, 0);
  // The viewer has filed the capture file into conferences.
  Write("zekdat/CONFDATE.DAT", "03-04-199305:06:08\r\n" + std::string(kStamp) +
                                   "\r\n11-12-199423:59:58\r\n" + kStamp + "\r\n");

  const std::string fresh = MakeMessage(8, "Fresh");
  WriteCurrentMsg(fresh);
  const ProgramResult run = RunZekrep();
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("You have saved 1 Messages this session."), std::string::npos) << run.out;
  EXPECT_EQ(Read("zekdat/CONFDATE.DAT"), "03-04-199305:06:08\r\n11-12-199423:59:58\r\n");
  // No backup copy may be left behind once the list has been rewritten.
  EXPECT_FALSE(Exists("zekdat/confdate.bak"));
  EXPECT_EQ(Read("$current.txt"), fresh);
  EXPECT_EQ(Read("zekdat/$current.rec"), " 1 \r\n");
  EXPECT_EQ(Read("zekdat/$current.num"), " 8 \r\n");
  EXPECT_EQ(Read("zekdat/$current.mes"), " 1 \r\n");
  EXPECT_EQ(Read("zekdat/$zeksave.con"), " 1 \r\n");
  EXPECT_EQ(Read("zekdat/$zeksave.$$$"), SavedEntry(fresh));
  EXPECT_EQ(Read("zekdat/ORIGINAL.ZEK"), std::string(kStamp) + "\r\n");
}

// An index whose capture file is gone cannot describe the new one, so the capture file is begun
// again with a marker line and the index is restarted with it.
TEST_F(CaptureCycle, OrphanedIndexRestartsTheCaptureFileWithOuch) {
  WriteCurrentMsg(MakeMessage(9, "Lost"));
  ASSERT_EQ(RunZekrep().status, 0);
  std::filesystem::remove(install_ / "$current.txt");

  const std::string message = MakeMessage(10, "Found");
  WriteCurrentMsg(message);
  ASSERT_EQ(RunZekrep().status, 0);
  EXPECT_EQ(Read("$current.txt"), "Ouch!\r\n" + message);
  // "Ouch!" and its CR LF take 7 bytes, so the message starts at byte 8. The marker is not counted
  // as a message or as one of its lines.
  EXPECT_EQ(Read("zekdat/$current.rec"), " 8 \r\n");
  EXPECT_EQ(Read("zekdat/$current.num"), " 10 \r\n");
  EXPECT_EQ(Read("zekdat/$current.mes"), " 1 \r\n");
  EXPECT_EQ(Read("zekdat/CONFDATE.DAT"), std::string(kStamp) + "\r\n");
  // The saved list belongs to the session, not to the capture file: it goes on.
  EXPECT_EQ(Read("zekdat/$zeksave.con"), " 2 \r\n");

  // The stamp in "CONFDATE.DAT" makes the next run start a clean capture file.
  WriteCurrentMsg(message);
  // This run finds its stamp in the list, takes it out and resets everything, so the marker line
  // disappears and the saved count falls from 2 back to 1.
  ASSERT_EQ(RunZekrep().status, 0);
  EXPECT_EQ(Read("$current.txt"), message);
  EXPECT_EQ(Read("zekdat/$current.rec"), " 1 \r\n");
  EXPECT_EQ(Read("zekdat/CONFDATE.DAT"), "");
  EXPECT_EQ(Read("zekdat/$zeksave.con"), " 1 \r\n");
}

// A count that is not a number, or whose file is missing, is taken as zero, so the next capture
// makes it 1. The capture file and its index are still intact and are appended to, which is why
// the index ends with two entries.
TEST_F(CaptureCycle, CountsResumeFromInterruptedOrMissingCountFiles) {
  const std::string message = MakeMessage(8, "One");
  WriteCurrentMsg(message);
  ASSERT_EQ(RunZekrep().status, 0);
  // A saved count left at "Begin" by an interrupted run, and a lost message count.
  Write("zekdat/$zeksave.con", "Begin\r\n");
  std::filesystem::remove(install_ / "zekdat" / "$current.mes");
  ASSERT_EQ(RunZekrep().status, 0);
  EXPECT_EQ(Read("zekdat/$zeksave.con"), " 1 \r\n");
  EXPECT_EQ(Read("zekdat/$current.mes"), " 1 \r\n");
  EXPECT_EQ(Read("zekdat/$current.rec"), " 1 \r\n " + std::to_string(message.size() + 1) + " \r\n");
}

// Either count at 32767 is enough to refuse the message, while 32766 leaves room for one more. The
// largest 64-bit value must be refused too, which a check made after adding one could miss through
// overflow.
TEST_F(CaptureCycle, AtTheMostMessagesNothingMoreIsSaved) {
  // Both counts are read as 16-bit integers by the programs that file the capture.
  WriteCurrentMsg(MakeMessage(8, "Top"));
  ASSERT_EQ(RunZekrep().status, 0);
  struct Case {
    const char* savedCount;
    const char* messageCount;
    bool full;
  } const cases[] = {
      {" 32766 \r\n", " 32766 \r\n", false},
      {" 32767 \r\n", " 5 \r\n", true},
      {" 5 \r\n", " 32767 \r\n", true},
      {" 9223372036854775807 \r\n", " 9223372036854775807 \r\n", true},
  };
  for (const Case& c : cases) {
    Write("zekdat/$zeksave.con", c.savedCount);
    Write("zekdat/$current.mes", c.messageCount);
    // Taken after the counts are planted, so that a difference can come from zekrep alone.
    // CURRENT.MSG stays in place between runs and is offered again in each case.
    const auto before = Files();
    const ProgramResult run = RunZekrep();
    ASSERT_EQ(run.status, 0);
    const bool refused = run.out.find("The capture file is full!") != std::string::npos;
    EXPECT_EQ(refused, c.full) << c.savedCount << run.out;
    if (c.full) {
      EXPECT_NE(run.out.find("It holds 32767 messages, the most it can."), std::string::npos);
      EXPECT_EQ(Changed(before, Files()), std::vector<std::string>{}) << c.savedCount;
    } else {
      EXPECT_EQ(Read("zekdat/$zeksave.con"), " 32767 \r\n");
      EXPECT_EQ(Read("zekdat/$current.mes"), " 32767 \r\n");
    }
  }
}

}  // namespace
