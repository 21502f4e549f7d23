// zekvsave installed by setupzek and run on a real terminal (tmux, 80 x 25): the
// notice row and its colours, a page, PgDn, Esc, and the terminal given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Install.h"
#include "tests/support/Tmux.h"

namespace {

using zek_test::InstallDir;

// zekvsave run from a shell that then tells whether the tty settings came back
// unchanged and how the program ended, and stays for inspection.
const std::string kShellAroundProgram = e2e::ReportTtyAndStatus("\"$ZEKVSAVE\"", "zekvsave");

TEST(ZekvsaveOnTerminal, PagesAndGivesTheTerminalBack) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  InstallDir install;
  const zek_test::ProgramResult setup = install.Setup();
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
  std::string list;
  for (int message = 1; message <= 4; ++message) {
    list += "\r\n";
    for (int line = 1; line <= 7; ++line)
      list += "message " + std::to_string(message) + " header " + std::to_string(line) + "\r\n";
  }
  install.WriteData("$zeksave.$$$", list);
  install.WriteData("$zeksave.con", " 4 \r\n");

  e2e::TmuxOptions options;
  options.command = {"sh", "-c", kShellAroundProgram};
  options.environment = {{"ZEKVSAVE", (install.Host() / "zekvsave").string()},
                         {"ZEK_DRIVES", "C=/"}};
  options.workingDirectory = "/";
  e2e::TmuxSession tmux(options);

  ASSERT_TRUE(tmux.WaitForText("Saved this session 4 messages")) << tmux.LastCapture();
  std::vector<std::string> rows = tmux.CaptureRows();
  EXPECT_EQ(rows[24],
            " ZEKVSAVE.EXE  Saved this session 4 messages             Pgdn/Pgup/Esc/Home/End");
  EXPECT_EQ(rows[0], "");
  EXPECT_EQ(rows[1], "message 1 header 1");
  EXPECT_EQ(rows[23], "message 3 header 7");
  const std::string colours = tmux.CaptureWithColours();
  const e2e::Sgr notice = e2e::ColoursAt(colours, " ZEKVSAVE.EXE");
  EXPECT_EQ(notice.fg, 96) << "light cyan\n" << colours;
  EXPECT_EQ(notice.bg, 44) << "on blue\n" << colours;
  const e2e::Sgr page = e2e::ColoursAt(colours, "message 1 header 1");
  EXPECT_EQ(page.fg, 96) << colours;
  EXPECT_EQ(page.bg, 40) << colours;
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "0");

  tmux.SendKeys({"NPage"});
  ASSERT_TRUE(tmux.WaitForText("message 4 header 7")) << tmux.LastCapture();
  rows = tmux.CaptureRows();
  EXPECT_EQ(rows[0], "");
  EXPECT_EQ(rows[1], "message 4 header 1");
  EXPECT_EQ(rows[7], "message 4 header 7");
  for (int row = 8; row < 24; ++row) EXPECT_EQ(rows[static_cast<std::size_t>(row)], "") << row;

  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("zekvsave-status-0")) << tmux.LastCapture();
  EXPECT_NE(tmux.Capture().find("tty-same"), std::string::npos) << tmux.Capture();
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1");
}

// A terminal that curses cannot drive still shows the list: as text, once, with a
// notice saying why, and the terminal is given back as it was.
TEST(ZekvsaveOnTerminal, TerminalThatCannotBeDrivenGetsTheListAsText) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  InstallDir install;
  const zek_test::ProgramResult setup = install.Setup();
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
  std::string list = "\r\n";
  for (int line = 1; line <= 7; ++line) list += "header line " + std::to_string(line) + "\r\n";
  install.WriteData("$zeksave.$$$", list);
  install.WriteData("$zeksave.con", " 1 \r\n");

  struct Case {
    const char* name;
    std::vector<std::string> command;
  } const cases[] = {
      {"TERM unset", {"env", "-u", "TERM", "sh", "-c", kShellAroundProgram}},
      {"TERM unknown", {"env", "TERM=no-such-terminal", "sh", "-c", kShellAroundProgram}},
      {"TERM=dumb, no cursor addressing", {"env", "TERM=dumb", "sh", "-c", kShellAroundProgram}},
  };
  for (const Case& c : cases) {
    e2e::TmuxOptions options;
    options.command = c.command;
    options.environment = {{"ZEKVSAVE", (install.Host() / "zekvsave").string()},
                           {"ZEK_DRIVES", "C=/"}};
    options.workingDirectory = "/";
    options.height = 40;  // the printed screen and the shell's report below it
    e2e::TmuxSession tmux(options);
    ASSERT_TRUE(tmux.WaitForText("zekvsave-status-0")) << c.name << "\n" << tmux.LastCapture();
    const std::string shown = tmux.Capture();
    EXPECT_NE(shown.find("cannot use this terminal"), std::string::npos) << c.name << shown;
    EXPECT_NE(shown.find("header line 7"), std::string::npos) << c.name << shown;
    EXPECT_NE(shown.find("Saved this session 1 messages"), std::string::npos) << c.name << shown;
    EXPECT_NE(shown.find("tty-same"), std::string::npos) << c.name << shown;
    EXPECT_EQ(tmux.Query("#{alternate_on}"), "0") << c.name;
    EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1") << c.name;
  }
}

}  // namespace
