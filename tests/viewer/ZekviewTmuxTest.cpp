// zekview installed by setupzek and run on a real terminal (tmux, 80 x 25) through a
// whole session on real mail, and the terminal given back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/HostFiles.h"
#include "tests/support/Install.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/Tmux.h"
#include "tests/support/ZekviewOnTerminal.h"
#include "tests/viewer/ViewerFixture.h"

namespace {

using zek_test::InstallDir;

const std::string kShellAroundProgram = e2e::ReportTtyAndStatus("\"$ZEKVIEW\"", "zekview");

// Without a terminal and without keys the viewer cannot go on: it ends with the
// status the README gives, its last screen on standard output and why on stderr.
TEST(ZekviewWithoutTerminal, EndsWithItsLastScreenWhenNoKeysCome) {
  InstallDir install;
  const zek_test::ProgramResult setup = install.Setup();
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
  const zek_test::ProgramResult run = zek_test::RunProgram(
      {install.Host() / "zekview", {}, install.Host(), {"ZEK_DRIVES=C=/"}, std::nullopt});
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.out.find("What is your first name?"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "zekview: no terminal to read keys from; ended waiting for one\n");
}

// A whole session on real mail: the first run with the name, the picker, the first page
// in its colours with the clock, paging and stepping, a mark, Goto, help, the DOS shell
// left with EXIT, ESC and "Y"; then the terminal as it was.
TEST(ZekviewOnTerminal, AWholeSessionOnRealMail) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  ZEK_SKIP_WITHOUT_SHARED_FIXTURE(ZEK_SAMPLE_MAIL);
  InstallDir install;
  const zek_test::ProgramResult setup = install.Setup();
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
  install.Write("MAIL.TXT", zek_test::ReadHostFile(ZEK_SAMPLE_MAIL));

  e2e::TmuxOptions options = zek_test::ZekviewOptions(install, {"sh", "-c", kShellAroundProgram});
  options.environment.emplace_back("SHELL", "/bin/sh");
  e2e::TmuxSession tmux(options);

  ASSERT_NO_FATAL_FAILURE(zek_test::AnswerTheNameUpToThePicker(tmux));
  EXPECT_NE(tmux.Capture().find("Hey Ann!"), std::string::npos) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("message# 1 of 53")) << tmux.LastCapture();
  std::vector<std::string> rows;
  EXPECT_TRUE(e2e::WaitUntil([&] {
    rows = tmux.CaptureRows();
    return rows[0].size() > 72 && rows[0].find(':', 72) != std::string::npos;
  })) << "the clock\n"
      << rows[0];
  EXPECT_EQ(rows[1], std::string(75, '='));
  EXPECT_EQ(rows[2], " BBS: Canada Remote Systems");
  EXPECT_EQ(rows[24].substr(0, 16), " mail.txt      (");
  std::string colours = tmux.CaptureWithColours();
  const e2e::Sgr title = e2e::ColoursAt(colours, " message# 1 of 53");
  EXPECT_EQ(title.fg, 30) << "black\n" << colours;
  EXPECT_EQ(title.bg, 42) << "on green\n" << colours;
  e2e::Sgr text = e2e::ColoursAt(colours, " BBS: Canada Remote Systems");
  EXPECT_EQ(text.fg, 37) << "light grey\n" << colours;
  EXPECT_EQ(text.bg, 44) << "on blue\n" << colours;
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");

  // Paging within the 49 lines of message 1, then a step on and back.
  tmux.SendKeys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("LPT1 is ready")) << tmux.LastCapture();
  tmux.SendKeys({"PageUp"});
  ASSERT_TRUE(tmux.WaitForText("BBS: Canada Remote Systems")) << tmux.LastCapture();
  tmux.SendKeys({"Right"});
  ASSERT_TRUE(tmux.WaitForText("message# 2 of 53")) << tmux.LastCapture();
  tmux.SendText("-");
  ASSERT_TRUE(tmux.WaitForText("message# 1 of 53")) << tmux.LastCapture();

  // A mark turns the text black on blue.
  tmux.SendText("m");
  EXPECT_TRUE(e2e::WaitUntil([&] {
    return e2e::ColoursAt(tmux.CaptureWithColours(), " BBS: Canada Remote Systems").fg == 30;
  })) << tmux.CaptureWithColours();

  tmux.SendText("g");
  ASSERT_TRUE(tmux.WaitForText("What message# would you like for me to find?"))
      << tmux.LastCapture();
  tmux.SendText("3");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("message# 3 of 53")) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitForText("Date: 05-28-93 (05:36)")) << tmux.LastCapture();

  tmux.SendText("h");
  ASSERT_TRUE(tmux.WaitForText("Reading a message")) << tmux.LastCapture();
  tmux.SendKeys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("Date: 05-28-93 (05:36)")) << tmux.LastCapture();

  tmux.SendText("d");
  ASSERT_TRUE(tmux.WaitForText("Ann, type EXIT from anywhere to return to ZEKVIEW."))
      << tmux.LastCapture();
  tmux.SendText("cd / && exit");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("message# 3 of 53")) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitForText("Date: 05-28-93 (05:36)")) << tmux.LastCapture();
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");

  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("Are you sure Ann?")) << tmux.LastCapture();
  tmux.SendText("y");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("zekview-status-0", e2e::milliseconds(10000))) << tmux.LastCapture();
  EXPECT_NE(tmux.Capture().find("tty-same"), std::string::npos) << tmux.Capture();
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1");
  EXPECT_EQ(zek_test::ReadHostFile(install.Host() / "online.dat"), "NO\r\n");
}

}  // namespace
