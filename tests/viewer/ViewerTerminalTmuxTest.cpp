// zekview on a real terminal (tmux) as today's terminals are used: a larger window with
// the screen in its middle, ANSI art replayed inside the program's own screen, Ctrl-C and
// Ctrl-Z, and a window made too small for a while.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/Install.h"
#include "tests/support/Tmux.h"

namespace {

using zek_test::InstallDir;

const std::string kSeparator(75, '=');

// A message in the mail reader's header, its text lines after it.
std::string Message(const std::string& subject, const std::vector<std::string>& text) {
  std::string bytes = kSeparator + "\r\n BBS: Harbour\r\n Date: 12-24-93\r\n From: Ann\r\n" +
                      " To: All\r\n Subj: " + subject + "\r\n" + std::string(75, '-') + "\r\n";
  for (const std::string& line : text) bytes += line + "\r\n";
  return bytes;
}

// An install whose user is known, holding one message file.
void Prepare(InstallDir& install, const std::string& mail) {
  const zek_test::ProgramResult setup = install.Setup();
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
  install.Write("zekview.dat", "Ann\r\n");
  install.Write("MAIL.TXT", mail);
}

e2e::TmuxOptions Options(const InstallDir& install, std::vector<std::string> command) {
  e2e::TmuxOptions options;
  options.command = std::move(command);
  options.environment = {{"ZEKVIEW", (install.Host() / "zekview").string()},
                         {"ZEK_DRIVES", "C=/"},
                         {"ZEK_TICK_RATE", "400"}};
  options.workingDirectory = install.Host().string();
  return options;
}

// From the picker to message 1 of the only file.
void OpenTheMail(e2e::TmuxSession& tmux, const std::string& count) {
  ASSERT_TRUE(tmux.WaitForText("Pick a File")) << tmux.LastCapture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("message# 1 of " + count)) << tmux.LastCapture();
}

void EndTheSession(e2e::TmuxSession& tmux) {
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("Are you sure Ann?")) << tmux.LastCapture();
  tmux.SendText("y");
  tmux.SendKeys({"Enter"});
}

// On 100 x 31 the screen stands 10 columns and 3 rows in, with a blank border; the
// replay of ANSI art stays inside it (a line past column 80 wraps there) and above its
// status line (also through an erase to the end of the screen), and leaves the user's
// own screen as it was once the program ends.
TEST(ViewerOnTerminal, ArtIsReplayedInsideTheCentredScreen) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  InstallDir install;
  std::vector<std::string> art = {"\x1b[2J\x1b[1;33mGOLDEN ART\x1b[0m",
                                  "\x1b[3;5H\x1b[36mPLACED\x1b[0m", "\x1b[20;1H\x1b[J"};
  for (int n = 1; n <= 30; ++n) art.push_back("\x1b[32mscroll " + std::to_string(n) + "\x1b[0m");
  art.push_back("\x1b[33m" + std::string(85, 'W'));  // wraps at column 80, as on 80 columns
  Prepare(install, Message("art", art));
  e2e::TmuxOptions options = Options(
      install, {"sh", "-c", e2e::ReportTtyAndStatus("echo shell-before; \"$ZEKVIEW\"", "zekview")});
  options.width = 100;
  options.height = 31;
  e2e::TmuxSession tmux(options);
  OpenTheMail(tmux, "1");

  const std::string border(10, ' ');
  std::vector<std::string> rows = tmux.CaptureRows();
  ASSERT_EQ(rows.size(), 31u);
  for (int row : {0, 1, 2, 28, 29, 30}) EXPECT_EQ(rows[row], "") << row;
  EXPECT_TRUE(rows[3].starts_with(border + " message# 1 of 1 ")) << rows[3];
  EXPECT_EQ(rows[4], border + kSeparator);
  EXPECT_TRUE(rows[27].starts_with(border + " mail.txt ")) << rows[27];

  tmux.SendText("a");
  ASSERT_TRUE(tmux.WaitForText("WWWWW")) << tmux.LastCapture();
  rows = tmux.CaptureRows();
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
  EXPECT_TRUE(rows[27].starts_with(border + " mail.txt ")) << "the status line stays\n" << rows[27];
  EXPECT_NE(rows[27].find("(S)earch  (A)nsi"), std::string::npos) << rows[27];
  EXPECT_EQ(rows[23], border + "scroll 30");
  EXPECT_EQ(rows[24], border + std::string(80, 'W'));
  EXPECT_EQ(rows[25], border + "WWWWW");
  for (int row = 3; row <= 26; ++row) {
    EXPECT_TRUE(rows[row].empty() || rows[row].starts_with(border)) << row << ": " << rows[row];
    EXPECT_LE(rows[row].size(), border.size() + 80) << row << ": " << rows[row];
  }
  EXPECT_EQ(tmux.Capture().find(" BBS: Harbour"), std::string::npos) << "no escape: not written";

  tmux.SendText("q");
  ASSERT_TRUE(tmux.WaitForText(" BBS: Harbour")) << tmux.LastCapture();
  EXPECT_TRUE(tmux.CaptureRows()[3].starts_with(border + " message# 1 of 1 "));
  EndTheSession(tmux);
  ASSERT_TRUE(tmux.WaitForText("zekview-status-0", e2e::milliseconds(10000))) << tmux.LastCapture();
  const std::string shell = tmux.Capture();
  EXPECT_NE(shell.find("shell-before"), std::string::npos) << shell;
  EXPECT_NE(shell.find("tty-same"), std::string::npos) << shell;
  EXPECT_EQ(shell.find("GOLDEN ART"), std::string::npos) << shell;
  EXPECT_EQ(shell.find("scroll"), std::string::npos) << shell;
}

// Ctrl-C asks the end question as Esc does; Ctrl-Z gives the terminal back to the shell
// and stops the program, and fg brings its screen back with the keys working.
TEST(ViewerOnTerminal, CtrlCAsksToEndAndCtrlZStopsForTheShell) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  InstallDir install;
  Prepare(install, Message("one", {"first text"}) + Message("two", {"second text"}));
  e2e::TmuxOptions options = Options(install, {"bash", "--norc", "--noprofile", "-i"});
  options.environment.push_back({"PS1", "shell$ "});
  e2e::TmuxSession tmux(options);
  ASSERT_TRUE(tmux.WaitForText("shell$")) << tmux.LastCapture();
  tmux.SendText("\"$ZEKVIEW\"");
  tmux.SendKeys({"Enter"});
  OpenTheMail(tmux, "2");

  tmux.SendKeys({"C-c"});
  ASSERT_TRUE(tmux.WaitForText("Are you sure Ann?")) << tmux.LastCapture();
  tmux.SendText("n");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(e2e::WaitUntil([&] {
    return tmux.Capture().find("Are you sure") == std::string::npos;
  })) << tmux.Capture();

  tmux.SendKeys({"C-z"});
  ASSERT_TRUE(tmux.WaitForText("Stopped")) << tmux.LastCapture();
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1");
  tmux.SendText("fg");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("first text")) << tmux.LastCapture();
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
  tmux.SendKeys({"Right"});
  ASSERT_TRUE(tmux.WaitForText("message# 2 of 2")) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitForText("second text")) << tmux.LastCapture();
  EndTheSession(tmux);
  EXPECT_TRUE(tmux.WaitForText("shell$ ", e2e::milliseconds(10000))) << tmux.LastCapture();
}

// Keys typed while the window is too small for the screen wait until it is big enough:
// Esc, "y" and Enter end the session only then.
TEST(ViewerOnTerminal, KeysWaitWhileTheWindowIsTooSmall) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  InstallDir install;
  Prepare(install, Message("one", {"first text"}));
  e2e::TmuxSession tmux(
      Options(install, {"sh", "-c", e2e::ReportTtyAndStatus("\"$ZEKVIEW\"", "zekview")}));
  OpenTheMail(tmux, "1");
  tmux.Resize(60, 20);
  ASSERT_TRUE(tmux.WaitForText("Please make this terminal at least 80 x 25")) << tmux.LastCapture();
  tmux.SendKeys({"Escape"});
  // Apart from the Esc, or the two would come as Alt+Y.
  std::this_thread::sleep_for(e2e::milliseconds(300));
  tmux.SendText("y");
  tmux.SendKeys({"Enter"});
  EXPECT_FALSE(tmux.WaitForText("zekview-status", e2e::milliseconds(1000)))
      << "keys acted behind the notice\n"
      << tmux.LastCapture();
  tmux.Resize(80, 25);
  EXPECT_TRUE(tmux.WaitForText("zekview-status-0", e2e::milliseconds(10000))) << tmux.LastCapture();
}

}  // namespace
