// Print jobs to a file, through a command, and the printer faults.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <fstream>

#include "platform/dosfs/dosfs.h"
#include "platform/printer/printer.h"
#include "tests/support/TempTree.h"

namespace {

// Gives each test its own temporary tree for print destinations. A job is opened, written and
// closed, and since a command's failure may show only at the close, a test must close the job
// before judging the outcome.
class PrinterTest : public ::testing::Test {
 protected:
  zek_test::TempTree tree_{"zek-print-"};
};

// The fault code of printing bytes to destination, 0 when the job went through.
int FaultOfJob(const std::string& destination, const std::string& bytes) {
  // A fault can come from the open, a write or the close, so one try spans all three. The caller
  // gets the code but not the step, and exceptions of other types pass through.
  try {
    printer::PrintJob job = printer::OpenPrinter(destination);
    job.Write(bytes);
    job.Close();
  } catch (const dosfs::DosFault& fault) {
    return fault.code();
  }
  return 0;
}

// The explicit length keeps the zero byte, where a plain C string would end: 8 letters, 2 line-end
// bytes and 5 others make 15. With "end\r\n" a page has 20 bytes.
const std::string kPage = std::string("Line one\r\n\x0c\x1b@\0\xff", 15) + "end\r\n";

TEST_F(PrinterTest, FileDestinationGetsEachJobAppendedByteForByte) {
  // The temporary stream closes at the end of the statement, so "earlier" is in the file before
  // the first job opens it.
  std::ofstream(tree_.Host("lpt")) << "earlier";
  printer::PrintJob first = printer::OpenPrinter(tree_.Host("lpt"));
  first.Write(kPage);
  first.Write("more");
  first.Close();
  printer::PrintJob second = printer::OpenPrinter(tree_.Host("lpt"));
  second.Write(kPage);
  second.Close();
  EXPECT_EQ(tree_.Read("lpt"), "earlier" + kPage + "more" + kPage);
}

// kPage as a spooler reads it: 0xFF, the no-break space, in UTF-8.
const std::string kPageUtf8 = std::string("Line one\r\n\x0c\x1b@\0\xc2\xa0", 16) + "end\r\n";

TEST_F(PrinterTest, CommandDestinationReadsTheJobOnItsInputAsUtf8) {
  std::string large;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {  // well beyond a pipe's buffer
    large += kPage;
    expected += kPageUtf8;
  }
  EXPECT_EQ(FaultOfJob("|tee " + tree_.Host("spooled"), large), 0);
  EXPECT_EQ(tree_.Read("spooled"), expected);
}

TEST_F(PrinterTest, CharsetFollowsTheDestinationUnlessChosen) {
  // Letters, a box line, the house (127), a form feed and a tab between them.
  const std::string text = "Jos\x82 \xa5\xc4\x7f\x0c\t\xe1";
  const std::string utf8 = "Jos\xc3\xa9 \xc3\x91\xe2\x94\x80\xe2\x8c\x82\x0c\t\xc3\x9f";
  struct Case {
    const char* charset;  // ZEK_PRINTER_CHARSET, nullptr for unset
    bool command;
    std::string bytes;
  } cases[] = {
      {nullptr, true, utf8},  {nullptr, false, text}, {"", true, utf8},       {"cp437", true, text},
      {"UTF-8", false, utf8}, {"utf8", true, utf8},   {"CP437", false, text},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "out" + std::to_string(n++);
    if (c.charset) {
      setenv("ZEK_PRINTER_CHARSET", c.charset, 1);
    } else {
      unsetenv("ZEK_PRINTER_CHARSET");
    }
    const std::string destination = c.command ? "|tee " + tree_.Host(name) : tree_.Host(name);
    EXPECT_EQ(FaultOfJob(destination, text), 0) << name;
    EXPECT_EQ(tree_.Read(name), c.bytes) << (c.charset ? c.charset : "unset") << " " << destination;
  }
  setenv("ZEK_PRINTER_CHARSET", "latin1", 1);
  EXPECT_EQ(FaultOfJob(tree_.Host("refused"), text), dosfs::kDeviceFault);
  unsetenv("ZEK_PRINTER_CHARSET");
}

TEST_F(PrinterTest, ZekPrinterNamesTheDestination) {
  setenv("ZEK_PRINTER", tree_.Host("named").c_str(), 1);
  printer::PrintJob job = printer::OpenPrinter();
  job.Write("x");
  job.Close();
  EXPECT_EQ(tree_.Read("named"), "x");
  // An empty value counts as unset, and both give "|lp". Only the destination is asked for here,
  // so nothing is sent to a real printer.
  setenv("ZEK_PRINTER", "", 1);
  EXPECT_EQ(printer::PrinterDestination(), "|lp");
  unsetenv("ZEK_PRINTER");
  EXPECT_EQ(printer::PrinterDestination(), "|lp");
}

TEST_F(PrinterTest, FailuresRaisePrinterFaults) {
  // Commands that fail or cannot start, and files that cannot be opened, give kDeviceFault.
  // /dev/full opens normally but refuses the data as a full disk would, which gives
  // kDeviceIoError.
  struct Case {
    std::string destination;
    int code;
  } cases[] = {
      {"|false", dosfs::kDeviceFault},
      {"|cat " + tree_.Host("missing"), dosfs::kDeviceFault},
      {"|/nonexistent/spooler", dosfs::kDeviceFault},
      {"|", dosfs::kDeviceFault},
      {tree_.Host("no-such-dir/lpt"), dosfs::kDeviceFault},
      {"/dev/full", dosfs::kDeviceIoError},
  };
  for (const Case& c : cases) EXPECT_EQ(FaultOfJob(c.destination, kPage), c.code) << c.destination;
}

TEST_F(PrinterTest, ASpoolerThatStopsReadingIsAFaultNotASignal) {
  // The job is 1,048,576 bytes, more than a pipe normally holds, so writing is still under way
  // when head leaves after 10. The default action of SIGPIPE would then end the whole test
  // program.
  std::string large(1 << 20, 'x');
  EXPECT_EQ(FaultOfJob("|head -c 10", large), dosfs::kDeviceFault);
}

// A program started with SIGCHLD ignored (a caller's choice it inherits) has its
// children reaped unseen; a spooler's failure must still be seen.
TEST_F(PrinterTest, ASpoolerFailureIsSeenWhenChildSignalsWereIgnored) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGCHLD, &ignore, &previous), 0);
  // cat reads the whole job, then fails for the missing file
  const int code = FaultOfJob("|cat " + tree_.Host("missing") + " -", kPage);
  // The setting belongs to the whole process, so it is put back before the check, and later tests
  // start their commands under the previous handling.
  sigaction(SIGCHLD, &previous, nullptr);
  EXPECT_EQ(code, dosfs::kDeviceFault);
}

TEST_F(PrinterTest, TheSpoolerComplaintIsInTheFault) {
  printer::PrintJob job = printer::OpenPrinter("|cat " + tree_.Host("missing"));
  try {
    // Nothing was written, so the fault must come from the close, which carries the command's own
    // error text in what().
    job.Close();
    FAIL() << "no fault";
  } catch (const dosfs::DosFault& fault) {
    EXPECT_NE(std::string(fault.what()).find("missing: No such file"), std::string::npos)
        << fault.what();
  }
}

TEST_F(PrinterTest, AClosedJobRefusesMoreBytes) {
  printer::PrintJob job = printer::OpenPrinter(tree_.Host("lpt"));
  job.Close();
  EXPECT_FALSE(job.IsOpen());
  EXPECT_THROW(job.Write("x"), dosfs::DosFault);
  // Closing a closed job does nothing and must not throw, unlike the write above.
  job.Close();
}

}  // namespace
