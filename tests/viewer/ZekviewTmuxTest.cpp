// zekview installed by setupzek and run on a real terminal (tmux, 80 x 25): the first
// run's name question, the picker, the first page in its colours, paging, ESC, and the
// terminal given back as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Install.h"
#include "tests/support/Tmux.h"
#include "tests/viewer/ViewerFixture.h"

namespace {

using zek_test::InstallDir;

const char kShellAroundProgram[] =
    "before=$(stty -g); \"$ZEKVIEW\"; status=$?; "
    "if [ \"$(stty -g)\" = \"$before\" ]; then echo tty-same; else echo tty-changed; fi; "
    "echo \"zekview-status-$status\"; exec sleep 60";

struct Sgr {
  int fg = 39;
  int bg = 49;
};

// The colours in force where text first begins in a capture with colours.
Sgr ColoursAt(const std::string& capture, const std::string& text) {
  Sgr sgr;
  const std::size_t end = capture.find(text);
  for (std::size_t at = capture.find("\x1b["); at < end; at = capture.find("\x1b[", at + 1)) {
    const std::size_t m = capture.find('m', at);
    std::istringstream params(capture.substr(at + 2, m - at - 2));
    for (std::string p; std::getline(params, p, ';');) {
      const int code = p.empty() ? 0 : std::stoi(p);
      if (code == 0) sgr = {};
      if ((code >= 30 && code <= 39) || (code >= 90 && code <= 97)) sgr.fg = code;
      if ((code >= 40 && code <= 49) || (code >= 100 && code <= 107)) sgr.bg = code;
    }
  }
  return sgr;
}

TEST(ZekviewOnTerminal, FirstRunPicksAFileAndPagesIt) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  InstallDir install;
  const zek_test::ProgramResult setup = install.Setup();
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
  install.Write("MAIL.TXT", viewer_test::MessageFile({40, 5, 5}));

  e2e::TmuxOptions options;
  options.command = {"sh", "-c", kShellAroundProgram};
  options.environment = {{"ZEKVIEW", (install.Host() / "zekview").string()},
                         {"ZEK_DRIVES", "C=/"},
                         {"ZEK_TICK_RATE", "400"}};
  options.workingDirectory = install.Host().string();
  e2e::TmuxSession tmux(options);

  ASSERT_TRUE(tmux.WaitForText("What is your first name?")) << tmux.LastCapture();
  tmux.SendText("ann");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Pick a File")) << tmux.LastCapture();
  EXPECT_NE(tmux.Capture().find("Hey Ann!"), std::string::npos) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("message# 1 of 3")) << tmux.LastCapture();
  ASSERT_TRUE(tmux.WaitForText("m1 line 23")) << tmux.LastCapture();
  std::vector<std::string> rows = tmux.CaptureRows();
  EXPECT_EQ(rows[1], std::string(75, '='));
  EXPECT_EQ(rows[23], "m1 line 23");
  EXPECT_EQ(rows[24].substr(0, 16), " mail.txt      (");
  const std::string colours = tmux.CaptureWithColours();
  const Sgr title = ColoursAt(colours, " message# 1 of 3");
  EXPECT_EQ(title.fg, 30) << "black\n" << colours;
  EXPECT_EQ(title.bg, 42) << "on green\n" << colours;
  const Sgr text = ColoursAt(colours, "m1 line 2");
  EXPECT_EQ(text.fg, 37) << "light grey\n" << colours;
  EXPECT_EQ(text.bg, 44) << "on blue\n" << colours;
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");

  tmux.SendKeys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("m1 line 40")) << tmux.LastCapture();
  rows = tmux.CaptureRows();
  EXPECT_EQ(rows[1], "m1 line 18");
  EXPECT_EQ(rows[23], "m1 line 40");

  // ESC ends the session, after "Y" to the end question where one is asked.
  tmux.SendKeys({"Escape"});
  if (!tmux.WaitForText("zekview-status-0", e2e::milliseconds(2000))) {
    tmux.SendText("y");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText("zekview-status-0", e2e::milliseconds(10000)))
        << tmux.LastCapture();
  }
  EXPECT_NE(tmux.Capture().find("tty-same"), std::string::npos) << tmux.Capture();
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1");
}

}  // namespace
