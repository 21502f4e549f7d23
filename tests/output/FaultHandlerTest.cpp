// The fault handler's reactions, row by row, and the guard against a fault that comes
// back at once.
#include <gtest/gtest.h>

#include "common/console/Clock.h"
#include "common/console/Keys.h"
#include "output/end/FaultHandler.h"
#include "platform/printer/printer.h"
#include "session/ReadIndex.h"
#include "tests/support/GoldenScreen.h"
#include "tests/viewer/SessionRun.h"

namespace output_test {
using namespace viewer_test;
namespace {

using viewer::Next;

class FaultHandlerTest : public SessionRunTest {};

// What the user sees for each kind of fault, and where the program goes on.
TEST_F(FaultHandlerTest, EachFaultGetsItsRowsMessageAndRestart) {
  // Look picks the screen check in the switch below. Nothing stands for a fault handled silently,
  // with no bell, no wait and the screen untouched.
  enum Look { Refusal, Printer, Disk, Path, Nothing };
  struct Case {
    int code;
    // The open file matters as well as the code: file-not-found on "(05)12.txt" is refused with a
    // full restart, while on "$current.txt" it quietly resumes at the count check.
    const char* currentFile;
    Next next;
    Look look;
    // The shortest time the message stays up. The check allows one tick more, so 54 passes as 54
    // or 55.
    std::uint64_t ticks;
  } cases[] = {
      {dosfs::kFileNotFound, "(05)12.txt", Next::FullRestart, Refusal, 180},
      {dosfs::kFileNotFound, "$current.txt", Next::LoadAtCountCheck, Nothing, 0},
      {24, "(05)12.txt", Next::FullRestart, Printer, 54},
      {dosfs::kDeviceFault, "$current.txt", Next::FullRestart, Printer, 54},
      {dosfs::kOutOfPaper, "x.txt", Next::FullRestart, Printer, 54},
      {dosfs::kDeviceIoError, "x.txt", Next::FullRestart, Printer, 54},
      {68, "x.txt", Next::FullRestart, Printer, 54},
      {dosfs::kDiskFull, "x.txt", Next::FullRestart, Disk, 54},
      {dosfs::kDiskNotReady, "(05)12.txt", Next::FullRestart, Disk, 54},
      {dosfs::kDiskMediaError, "x.txt", Next::FullRestart, Disk, 54},
      {dosfs::kPathFileAccess, "x.txt", Next::FullRestart, Path, 90},
      {dosfs::kPathNotFound, "(05)12.txt", Next::FullRestart, Path, 90},
      {viewer::kIndexMismatch, "x.txt", Next::LoadAtCountCheck, Nothing, 0},
      {dosfs::kFileExists, "(05)12.txt", Next::LoadAtCountCheck, Nothing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.currentFile);
    session_.state.CurrentFile = c.currentFile;
    tree_.MakeDir("start/other");
    // Starting away from \START makes a change of folder visible: the Path faults must go back to
    // \START, and the others must leave the current folder alone.
    dosfs::ChangeDir("C:\\START\\OTHER");
    Start();
    PatternScreen();
    PollSnapshot shown;
    const std::uint64_t before = console::TickCount();
    EXPECT_EQ(output::HandleFault(session_, dosfs::DosFault(c.code, "C:\\X: failed")), c.next);
    const std::uint64_t ticks = console::TickCount() - before;
    EXPECT_GE(ticks, c.ticks);
    EXPECT_LE(ticks, c.ticks + 1);
    // A fault that shows a message rings three times, and a silent one not at all.
    EXPECT_EQ(record_.bells, c.look == Nothing ? 0 : 3);
    EXPECT_EQ(dosfs::CurrentDir(), c.look == Path ? "\\START" : "\\START\\OTHER");
    const term::ScreenModel& screen = shown.Screen();
    switch (c.look) {
      case Refusal:
        EXPECT_TRUE(zek_test::MatchesGoldenScreen(screen, {19, 1, 22, 80}, "refusal"));
        break;
      case Printer:
      case Disk:
        EXPECT_TRUE(screen.graphics);  // the 40-column screen
        // Only the start of the text is compared, so whatever follows the two message lines is
        // left open.
        EXPECT_TRUE(term::ScreenText(screen).starts_with(
            c.look == Printer ? "\nMAJOR PROBLEM WITH PRINTER!\nRE-STARTING PROGRAM.\n"
                              : "\nMAJOR PROBLEM WITH DISK DRIVE!\nRE-STARTING PROGRAM.\n"))
            << term::ScreenText(screen);
        break;
      case Path:
        EXPECT_TRUE(zek_test::MatchesGoldenScreen(screen, {1, 1, 5, 80}, "path"));
        break;
      case Nothing:
        // The pattern drawn before the call must survive cell for cell, which proves that nothing
        // was painted.
        EXPECT_EQ(console::Screen().cells, pattern_);
        break;
    }
    console::End();
  }
}

TEST_F(FaultHandlerTest, ThePrintersOwnFaultIsAPrinterProblem) {
  Start();
  try {
    // The folder in this path was not made, so printing has to fail. Opening, writing and closing
    // all sit in the try, because the test does not depend on which of them raises the fault.
    printer::PrintJob job = printer::OpenPrinter(tree_.Host("no such folder/lp"));
    job.Write("text");
    job.Close();
    // FAIL records the failure and returns from the test, so the catch below runs only for a real
    // DosFault.
    FAIL() << "the printer raised no fault";
  } catch (const dosfs::DosFault& fault) {
    PollSnapshot shown;
    EXPECT_EQ(output::HandleFault(session_, fault), Next::FullRestart);
    EXPECT_TRUE(term::ScreenText(shown.Screen()).starts_with("\nMAJOR PROBLEM WITH PRINTER!\n"));
  }
}

TEST_F(FaultHandlerTest, TheTableTakesAnyFaultInItsLastRow) {
  const auto table = output::FaultTable();
  ASSERT_EQ(table.size(), 5u);
  // The last row lists no codes of its own; it takes whatever the four rows above it do not claim.
  EXPECT_TRUE(table.back().codes.empty());
  // The name is fixed because the row also depends on it: with "$current.txt", file-not-found
  // would resume instead of restarting.
  session_.state.CurrentFile = "x.txt";
  for (int code = 0; code < 256; ++code) {
    const output::FaultRow& row = output::FaultRowFor(session_.state, code);
    // The addresses are compared, so FaultRowFor must return a row of the table itself and not a
    // copy. The equality works both ways: the last row resumes at the count check, and no code
    // that lands in another row does.
    EXPECT_EQ(row.next == Next::LoadAtCountCheck, &row == &table.back()) << code;
  }
}

// A fault that the restart or resume meets again at once, with no key pressed between,
// would go round for ever: the second time the program ends instead.
TEST_F(FaultHandlerTest, AFaultBackAtOnceEndsTheProgram) {
  const dosfs::DosFault disk(dosfs::kDiskFull, "C:\\START\\ZEKDAT\\ORIGINAL.ZEK: disk full");
  const dosfs::DosFault mismatch(viewer::kIndexMismatch, "C:\\START\\X.TXT: past end");
  session_.state.CurrentFile = "x.txt";
  // One key is queued but stays unread until the end of the test, so all the faults before that
  // count as coming with no key pressed between.
  Start({{Char('a')}});
  // The same guard has to be passed to each call, since it carries the memory of earlier faults
  // from one to the next.
  output::FaultGuard guard;
  EXPECT_EQ(output::HandleFault(session_, guard, disk), Next::FullRestart);
  EXPECT_EQ(output::HandleFault(session_, guard, mismatch), Next::LoadAtCountCheck);
  // The same code with another text is another fault.
  EXPECT_EQ(output::HandleFault(session_, guard, dosfs::DosFault(dosfs::kDiskFull, "C:\\Y: full")),
            Next::FullRestart);
  PatternScreen();
  PollSnapshot shown;
  // The mismatch was first met two calls ago, with another fault in between, so the guard must
  // remember more than the latest one. The disk fault below goes back further still.
  EXPECT_EQ(output::HandleFault(session_, guard, mismatch), Next::End);
  EXPECT_EQ(StartFile("online.dat"), "NO\r\n");
  EXPECT_TRUE(zek_test::MatchesGoldenScreen(shown.Screen(), {1, 1, 3, 80}, "mismatch"));
  EXPECT_EQ(output::HandleFault(session_, guard, disk), Next::End);
  EXPECT_TRUE(zek_test::MatchesGoldenScreen(shown.Screen(), {1, 1, 3, 80}, "disk"));

  // Once the user has pressed a key, the same fault is met afresh.
  EXPECT_EQ(console::WaitKeyPair().ascii, 'a');
  // Disk ended the program a moment ago; now that the key has been read it gets its ordinary
  // restart again, so reading a key clears what the guard remembers.
  EXPECT_EQ(output::HandleFault(session_, guard, disk), Next::FullRestart);
}

// The end after a repeated fault stops the title bar's clock first: its digits must not
// go on ticking over the last screen.
TEST_F(FaultHandlerTest, TheEndAfterARepeatedFaultStopsTheClock) {
  const dosfs::DosFault mismatch(viewer::kIndexMismatch, "C:\\START\\X.TXT: past end");
  session_.state.CurrentFile = "x.txt";
  // With no keys queued, nothing can make the guard forget the first mismatch.
  Start({});
  console::ClockSetup(0, 0, 9, 1, 73, 32, true);
  console::ClockShow(1);
  // The console's clock was started directly, so the viewer's own flag is set by hand to match.
  // The end has to clear both.
  session_.viewer.ClockOn = true;
  output::FaultGuard guard;
  EXPECT_EQ(output::HandleFault(session_, guard, mismatch), Next::LoadAtCountCheck);
  EXPECT_EQ(output::HandleFault(session_, guard, mismatch), Next::End);
  EXPECT_FALSE(console::ClockRunning());
  EXPECT_FALSE(session_.viewer.ClockOn);
  // Columns 73 to 80 of row 1 are the clock's eight cells, and they must be blank as well as no
  // longer ticking.
  for (int col = 73; col <= 80; ++col) EXPECT_EQ(console::CellAt(1, col).ch, ' ') << col;
}

}  // namespace
}  // namespace output_test
