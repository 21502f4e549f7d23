// The terminal backend on a real terminal (tmux): glyphs, colours, keys, the
// console device, a terminal too small, and the terminal given back on every
// way out of the program.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/Tmux.h"

namespace {

using e2e::TmuxSession;

// The probe run from a shell that reports afterwards whether the tty settings
// came back unchanged and how the probe ended, then stays for inspection.
const std::string kShellAroundProbe =
    "ulimit -c 0; " + e2e::ReportTtyAndStatus("echo shell-before; \"$PROBE\"", "probe");

// Each test builds its own TmuxSession from one of the two option sets below, so no screen content
// or key count carries over from one test to the next.
class TerminalProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a machine without tmux reports skipped
    // tests and not failed ones.
    if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  // The probe is the session's own command, with no shell around it. The default size is the
  // smallest the backend draws its screen on; the resize test passes a smaller one.
  e2e::TmuxOptions ProbeAlone(int width = 80, int height = 25) {
    e2e::TmuxOptions options;
    options.command = {e2e::BinaryPath("term_probe")};
    options.width = width;
    options.height = height;
    return options;
  }

  // Used where the state after the probe, or the normal screen beneath it, matters. The path
  // travels in the environment and the script expands it inside quotes, so a path with spaces
  // stays one word.
  e2e::TmuxOptions ProbeInShell() {
    e2e::TmuxOptions options;
    options.command = {"sh", "-c", kShellAroundProbe};
    options.environment = {{"PROBE", e2e::BinaryPath("term_probe")}};
    return options;
  }
};

// True when the SGR sequences right before text (tmux writes one per attribute)
// set parameter code.
bool SgrBefore(const std::string& capture, int code, const std::string& text) {
  // The text goes into the pattern as it is, so it must hold no regex metacharacters. The outer
  // group takes the whole run of sequences that touches the text, since the colour wanted may not
  // be in the last of them.
  const std::regex run("((?:\x1b\\[[0-9;]*m)+)" + text);
  const std::regex parameter("[0-9]+");
  for (auto match = std::sregex_iterator(capture.begin(), capture.end(), run);
       match != std::sregex_iterator(); ++match) {
    // Needs a named string: the inner iterator keeps pointing into it. Whole numbers are compared
    // below, so looking for 4 does not match 44.
    const std::string sequences = (*match)[1];
    for (auto p = std::sregex_iterator(sequences.begin(), sequences.end(), parameter);
         p != std::sregex_iterator(); ++p)
      if (p->str() == std::to_string(code)) return true;
  }
  return false;
}

TEST_F(TerminalProbe, ShowsGlyphsAndDosColours) {
  TmuxSession tmux(ProbeAlone());
  ASSERT_TRUE(tmux.WaitForText("ready")) << tmux.LastCapture();
  const std::string text = tmux.Capture();
  EXPECT_NE(text.find("╔═══╗\n║ZEK║\n╚═══╝"), std::string::npos) << text;
  EXPECT_NE(text.find("↑↓→←░▓█■"), std::string::npos) << text;
  const std::string colours = tmux.CaptureWithColours();
  // The box is drawn with attribute 0x1F: background 1 and foreground 15. DOS and ANSI number the
  // colours differently, so DOS blue 1 is ANSI blue 4, which gives 44 as a background; bright
  // white gives 97.
  EXPECT_TRUE(SgrBefore(colours, 44, "╔")) << "DOS 1 background is blue\n" << colours;
  EXPECT_TRUE(SgrBefore(colours, 97, "╔")) << "DOS 15 is bright white\n" << colours;
  EXPECT_TRUE(SgrBefore(colours, 31, "RED")) << "DOS 4 is red\n" << colours;
  EXPECT_TRUE(SgrBefore(colours, 43, "RED")) << "DOS 6 brown is ANSI yellow\n" << colours;
  // The model counts from 1 and tmux from 0, so cursor row 8 and column 6 are reported as 7,5.
  EXPECT_EQ(tmux.Query("#{cursor_y},#{cursor_x}"), "7,5");
}

TEST_F(TerminalProbe, GlyphsEvenWithoutAUtf8Locale) {
  e2e::TmuxOptions options = ProbeAlone();
  options.environment = {{"LC_ALL", "C"}, {"LANG", "C"}};
  TmuxSession tmux(options);
  ASSERT_TRUE(tmux.WaitForText("ready")) << tmux.LastCapture();
  EXPECT_NE(tmux.LastCapture().find("╔═══╗"), std::string::npos) << tmux.LastCapture();
}

// A sleep between key polls ends when a key comes: the key is not left waiting.
TEST_F(TerminalProbe, AKeyEndsTheSleepItArrivesIn) {
  TmuxSession tmux(ProbeAlone());
  ASSERT_TRUE(tmux.WaitForText("ready")) << tmux.LastCapture();
  tmux.SendText("w");
  // The probe shows this word right before it goes to sleep for an hour, so the next key is sent
  // when the sleep is due and not while the probe still polls.
  ASSERT_TRUE(tmux.WaitForText("sleeping")) << tmux.LastCapture();
  tmux.SendText("a");
  // The w was key 1, so the a is key 2. It can appear in time only if the key cut the sleep short
  // and was then read.
  EXPECT_TRUE(tmux.WaitForText("key #2: 97,30\n")) << tmux.LastCapture();
}

// Ctrl-C comes as Esc, the key that asks to end every screen of the suite.
TEST_F(TerminalProbe, KeysArriveAsPcPairs) {
  TmuxSession tmux(ProbeAlone());
  ASSERT_TRUE(tmux.WaitForText("ready")) << tmux.LastCapture();
  const struct {
    const char* key;  // a tmux key name, or text typed when literal
    bool literal;
    const char* pair;
  } cases[] = {
      {"Up", false, "0,72"},       {"Escape", false, "27,1"},   {"F1", false, "0,59"},
      {"F12", false, "0,134"},     {"PPage", false, "0,73"},    {"C-PPage", false, "0,132"},
      {"C-NPage", false, "0,118"}, {"C-Right", false, "0,116"}, {"Home", false, "0,71"},
      {"DC", false, "0,83"},       {"Enter", false, "13,28"},   {"BSpace", false, "8,14"},
      {"M-x", false, "0,45"},      {"C-c", false, "27,1"},      {"é", true, "130,0"},
      {"a", true, "97,30"},
  };
  int count = 0;
  for (const auto& c : cases) {
    if (c.literal)
      tmux.SendText(c.key);
    else
      tmux.SendKeys({c.key});
    const std::string shown = "key #" + std::to_string(++count) + ": " + c.pair + "\n";
    EXPECT_TRUE(tmux.WaitForText(shown)) << c.key << " should give " << c.pair << "\n"
                                         << tmux.LastCapture();
  }
}

TEST_F(TerminalProbe, TerminalGivenBackOnEveryWayOut) {
  const struct {
    const char* key;
    // A shell reports a death by signal as 128 plus its number: SIGTERM is 15 and gives 143,
    // SIGSEGV is 11 and gives 139.
    const char* status;
  } cases[] = {{"q", "probe-status-0"}, {"t", "probe-status-143"}, {"s", "probe-status-139"}};
  for (const auto& c : cases) {
    TmuxSession tmux(ProbeInShell());
    ASSERT_TRUE(tmux.WaitForText("ready")) << tmux.LastCapture();
    // Makes sure that the probe did switch to the alternate screen; otherwise the 0 expected after
    // its end would prove nothing.
    EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
    tmux.SendKeys({c.key});
    ASSERT_TRUE(tmux.WaitForText(c.status)) << c.key << "\n" << tmux.LastCapture();
    const std::string text = tmux.Capture();
    EXPECT_NE(text.find("shell-before"), std::string::npos) << c.key << "\n" << text;
    EXPECT_NE(text.find("tty-same"), std::string::npos) << c.key << "\n" << text;
    EXPECT_EQ(text.find("RED ON BROWN"), std::string::npos) << c.key << ": probe screen left\n"
                                                            << text;
    EXPECT_EQ(tmux.Query("#{alternate_on}"), "0") << c.key;
    EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1") << c.key << ": cursor hidden";
  }
}

// The console device writes inside the program's own screen, on the rows above the
// status line: its erase leaves that line, and the user's screen outside stays as it was.
TEST_F(TerminalProbe, ConsoleDeviceWritesInsideTheProgramsScreen) {
  TmuxSession tmux(ProbeInShell());
  ASSERT_TRUE(tmux.WaitForText("ready")) << tmux.LastCapture();
  tmux.SendKeys({"c"});
  ASSERT_TRUE(tmux.WaitForText("console ╔═╗")) << tmux.LastCapture();
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
  std::vector<std::string> rows = tmux.CaptureRows();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "console ╔═╗");
  EXPECT_EQ(rows[24], "STATUS LINE");
  EXPECT_TRUE(SgrBefore(tmux.CaptureWithColours(), 31, "console")) << tmux.CaptureWithColours();
  // Keys still come while the console device has the screen, and are not echoed.
  tmux.SendKeys({"x"});
  tmux.SendKeys({"r"});
  ASSERT_TRUE(tmux.WaitForText("key #3: 114,19")) << tmux.LastCapture();
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
  const std::string text = tmux.Capture();
  EXPECT_NE(text.find("╔═══╗"), std::string::npos) << text;
  EXPECT_EQ(text.find("console"), std::string::npos) << text;
  tmux.SendKeys({"c"});
  ASSERT_TRUE(tmux.WaitForText("console ╔═╗")) << tmux.LastCapture();
  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitForText("probe-status-0")) << tmux.LastCapture();
  EXPECT_NE(tmux.LastCapture().find("shell-before"), std::string::npos) << tmux.LastCapture();
  EXPECT_EQ(tmux.LastCapture().find("console"), std::string::npos) << tmux.LastCapture();
  EXPECT_NE(tmux.LastCapture().find("tty-same"), std::string::npos) << tmux.LastCapture();
}

// On a larger terminal the 80 x 25 screen stands in its middle with a blank border, and
// the console device writes inside it.
TEST_F(TerminalProbe, ALargerTerminalCentresTheScreen) {
  TmuxSession tmux(ProbeAlone(100, 31));
  ASSERT_TRUE(tmux.WaitForText("ready")) << tmux.LastCapture();
  std::vector<std::string> rows = tmux.CaptureRows();
  ASSERT_EQ(rows.size(), 31u);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(rows[row], "") << row;
  const std::string border(10, ' ');
  EXPECT_EQ(rows[3], border + "╔═══╗");
  EXPECT_EQ(rows[10], border + "ready");
  EXPECT_EQ(rows[27], border + "STATUS LINE");
  for (int row = 28; row < 31; ++row) EXPECT_EQ(rows[row], "") << row;
  EXPECT_EQ(tmux.Query("#{cursor_y},#{cursor_x}"), "10,15");
  tmux.SendKeys({"c"});
  ASSERT_TRUE(tmux.WaitForText("console ╔═╗")) << tmux.LastCapture();
  rows = tmux.CaptureRows();
  EXPECT_EQ(rows[3], border + "console ╔═╗");
  EXPECT_EQ(rows[4], "");
  EXPECT_EQ(rows[27], border + "STATUS LINE");
  EXPECT_EQ(tmux.Query("#{cursor_y},#{cursor_x}"), "4,10");
}

TEST_F(TerminalProbe, SuspendHandsOverACookedTtyAndResumeRedraws) {
  TmuxSession tmux(ProbeAlone());
  ASSERT_TRUE(tmux.WaitForText("ready")) << tmux.LastCapture();
  tmux.SendKeys({"z"});
  ASSERT_TRUE(tmux.WaitForText("child had a cooked tty")) << tmux.LastCapture();
  // The box was drawn before the suspend, so finding it again means that Resume brought back the
  // whole screen and not just the cells changed since.
  EXPECT_NE(tmux.LastCapture().find("║ZEK║"), std::string::npos) << tmux.LastCapture();
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
  tmux.SendKeys({"Up"});
  EXPECT_TRUE(tmux.WaitForText("key #2: 0,72")) << "keys come raw again\n" << tmux.LastCapture();
}

// Keys typed while the notice hides the screen wait: q ends the probe only once the
// screen can be seen again.
TEST_F(TerminalProbe, SmallTerminalGetsANoticeUntilResized) {
  TmuxSession tmux(ProbeAlone(60, 20));
  ASSERT_TRUE(tmux.WaitForText("Please make this terminal at least 80 x 25 (now 60 x 20)."))
      << tmux.LastCapture();
  EXPECT_EQ(tmux.LastCapture().find("ZEK"), std::string::npos);
  tmux.SendKeys({"a"});
  tmux.SendKeys({"q"});
  EXPECT_FALSE(tmux.WaitForExit(e2e::milliseconds(500)));
  tmux.Resize(80, 25);
  EXPECT_TRUE(tmux.WaitForExit()) << tmux.Capture();
}

TEST_F(TerminalProbe, GraphicsAsHalfBlocksWithReadableText) {
  TmuxSession tmux(ProbeAlone());
  ASSERT_TRUE(tmux.WaitForText("ready")) << tmux.LastCapture();
  tmux.SendKeys({"g"});
  // Each graphics text cell is two columns wide, a glyph and a blank. The text starts in the
  // second cell of its row, so two columns of picture come before the Z and the picture goes on
  // after the K.
  ASSERT_TRUE(tmux.WaitForText("\n▀▀Z E K ▀")) << tmux.LastCapture();
  const std::string colours = tmux.CaptureWithColours();
  // The half block paints the upper half in the foreground colour and the lower half in the
  // background colour. Looking for 106, a background code, therefore checks the lower half of the
  // cell.
  EXPECT_TRUE(SgrBefore(colours, 106, "▀▀")) << "picture colour 1 of palette 1 is light cyan\n"
                                             << colours;
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "0");
}

}  // namespace
