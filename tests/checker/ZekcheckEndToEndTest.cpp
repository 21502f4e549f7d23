// The built zekcheck on a real terminal (tmux) in an install made by setupzek: the
// check registers the parsed file's BBSes, then the list is shown, paged and left
// with Esc, and the shell gets its terminal back as it was; "Working" shows while the
// list is made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/checker/CheckerInstall.h"
#include "tests/support/Tmux.h"

namespace {

using checker_test::CheckerInstall;
using checker_test::Message;
using checker_test::Registry;

const std::string kShellAroundZekcheck =
    "ulimit -c 0; " +
    e2e::ReportTtyAndStatus("./zekcheck; echo \"check-status-$?\"; ./zekcheck print", "print");

int ListRows(const std::vector<std::string>& rows) {
  int count = 0;
  for (const std::string& row : rows) count += row.find(") ---> Conf: (") != std::string::npos;
  return count;
}

TEST(ZekcheckEndToEnd, CheckThenListOnTheScreenAndBack) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  CheckerInstall install;
  const zek_test::ProgramResult setup = install.Setup();
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;

  const std::string harbour = "Harbour Light BBS 12/26";
  const std::string valley = "Quiet Valley Node 01/27";
  install.WriteMessageFile("$current.txt", {harbour, valley});
  // The conference files a parse would have made: 30 of the first BBS, one of the second.
  for (int i = 10; i < 40; ++i)
    install.WriteData("(" + std::to_string(i) + ")0.txt",
                      Message(harbour, "Subj: x                              Conf: (" +
                                           std::to_string(i) + ") Topic"));
  install.WriteData("(05)1.txt",
                    Message(valley, "Subj: x                              Conf: (5) General"));

  e2e::TmuxOptions options;
  options.command = {"sh", "-c", kShellAroundZekcheck};
  options.workingDirectory = install.Host().string();
  e2e::TmuxSession tmux(options);

  ASSERT_TRUE(tmux.WaitForText("( S ) c r e e n")) << tmux.LastCapture();
  EXPECT_EQ(install.Read("zekbbs.dat"), Registry({harbour, valley}));
  EXPECT_EQ(install.Read("zekbbs.bak"), install.Read("zekbbs.dat"));
  tmux.SendKeys({"s"});
  ASSERT_TRUE(tmux.WaitForText("ZEKCHECK.EXE  Conference list")) << tmux.LastCapture();
  std::vector<std::string> rows = tmux.CaptureRows();
  EXPECT_EQ(ListRows(rows), 24) << tmux.LastCapture();
  EXPECT_EQ(rows[0].rfind("Harbour Light BBS( 0 ) ---> Conf: (", 0), 0u) << rows[0];

  tmux.SendKeys({"NPage"});
  ASSERT_TRUE(tmux.WaitForText("Quiet Valley Node( 1 ) ---> Conf: (5) General"))
      << tmux.LastCapture();
  rows = tmux.CaptureRows();
  EXPECT_EQ(ListRows(rows), 7) << tmux.LastCapture();
  EXPECT_EQ(rows[6], "Quiet Valley Node( 1 ) ---> Conf: (5) General");
  EXPECT_NE(rows[24].find("Pgdn/Pgup/Esc/Home/End"), std::string::npos) << rows[24];

  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("print-status-0")) << tmux.LastCapture();
  const std::string text = tmux.Capture();
  EXPECT_NE(text.find("check-status-0"), std::string::npos) << text;
  EXPECT_NE(text.find("tty-same"), std::string::npos) << text;
  EXPECT_EQ(text.find("Conference list"), std::string::npos) << "list screen left\n" << text;
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1");
  EXPECT_FALSE(install.Read("zeksbbs.dat").has_value());
}

// A printer that is a FIFO holds zekcheck once the list is made, before it draws
// anything else: what the terminal shows then is what the user saw during the work.
TEST(ZekcheckEndToEnd, WorkingShowsWhileTheListIsMade) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  CheckerInstall install;
  const zek_test::ProgramResult setup = install.Setup();
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
  const std::string harbour = "Harbour Light BBS 12/26";
  install.WriteMessageFile("$current.txt", {harbour});
  install.WriteData("(05)0.txt",
                    Message(harbour, "Subj: x                              Conf: (5) General"));
  const std::string printer = (install.Host() / "printer.fifo").string();
  ASSERT_EQ(::mkfifo(printer.c_str(), 0600), 0);

  e2e::TmuxOptions options;
  options.command = {"sh", "-c",
                     "./zekcheck; ./zekcheck print; echo \"print-status-$?\"; exec sleep 60"};
  options.environment = {{"ZEK_PRINTER", printer}};
  options.workingDirectory = install.Host().string();
  e2e::TmuxSession tmux(options);
  ASSERT_TRUE(tmux.WaitForText("( S ) c r e e n")) << tmux.LastCapture();
  tmux.SendKeys({"p"});

  EXPECT_TRUE(tmux.WaitForText("W o r k i n g")) << tmux.LastCapture();
  const int fifo = ::open(printer.c_str(), O_RDONLY);
  ASSERT_GE(fifo, 0);
  std::string printed;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fifo, buffer, sizeof buffer)) > 0;)
    printed.append(buffer, static_cast<std::size_t>(n));
  ::close(fifo);
  EXPECT_EQ(printed, "Harbour Light BBS( 0 ) ---> Conf: (5) General\r\n\f");
  EXPECT_TRUE(tmux.WaitForText("print-status-0")) << tmux.LastCapture();
}

}  // namespace
