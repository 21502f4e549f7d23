// zekview on the demo mail on a real terminal, as a newcomer meets it after
// scripts/run.sh: the name asked first, the 65 messages of three BBSes, a long
// message paged, the ANSI art replayed, a search with hits, the parse that files
// every message into its conference and the list of them, help and the shell; then
// the terminal as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Tmux.h"
#include "tests/support/ZekviewOnTerminal.h"
#include "tests/tools/demomail/DemoInstall.h"

namespace {

namespace fs = std::filesystem;

// The columns a row of UTF-8 text takes: one a character (the art has no wide ones).
std::size_t Columns(const std::string& row) {
  std::size_t columns = 0;
  for (const char byte : row) columns += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return columns;
}

class DemoSession : public demo_test::DemoInstall {
 protected:
  void SetUp() override {
    if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    DemoInstall::SetUp();
    CaptureReaderMessages();
    const zek_test::ProgramResult packet = Zekqwk({});
    ASSERT_EQ(packet.status, 0) << packet.out << packet.err;
  }
  e2e::TmuxOptions Viewer() const {
    e2e::TmuxOptions options = zek_test::ZekviewOptions(
        install_, {"sh", "-c", e2e::ReportTtyAndStatus("\"$ZEKVIEW\"", "zekview")});
    options.environment.emplace_back("SHELL", "/bin/sh");
    options.environment.emplace_back("ZEK_PRINTER", (install_.Host() / "printout.txt").string());
    return options;
  }
};

TEST_F(DemoSession, ANewcomerReadsSearchesAndFilesTheDemo) {
  e2e::TmuxSession tmux(Viewer());
  ASSERT_TRUE(tmux.WaitForText("What is your first name?")) << tmux.LastCapture();
  tmux.SendText("demo");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("$current.txt")) << tmux.LastCapture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("message# 1 of 65", e2e::milliseconds(10000))) << tmux.LastCapture();
  EXPECT_NE(tmux.Capture().find(" BBS: Harbour Light BBS"), std::string::npos);
  const e2e::Sgr title = e2e::ColoursAt(tmux.CaptureWithColours(), " message# 1 of 65");
  EXPECT_EQ(title.fg, 30) << "black";
  EXPECT_EQ(title.bg, 42) << "on green";
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");

  // The FAQ runs over several pages: its fifth question stands on the second.
  tmux.SendText("g");
  ASSERT_TRUE(tmux.WaitForText("What message# would you like")) << tmux.LastCapture();
  tmux.SendText("3");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Modems conference FAQ")) << tmux.LastCapture();
  EXPECT_EQ(tmux.Capture().find("Q5. What is the DTE rate?"), std::string::npos);
  tmux.SendKeys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("Q5. What is the DTE rate?")) << tmux.LastCapture();
  tmux.SendKeys({"PageUp"});
  ASSERT_TRUE(tmux.WaitForText("Modems conference FAQ")) << tmux.LastCapture();

  // A replays the log-on screen: its glyphs drawn by the terminal, no escape shown.
  tmux.SendText("g");
  ASSERT_TRUE(tmux.WaitForText("What message# would you like")) << tmux.LastCapture();
  tmux.SendText("30");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Subj: Log-on screen")) << tmux.LastCapture();
  tmux.SendText("a");
  ASSERT_TRUE(tmux.WaitForText("Drawn for the ANSI Art conference")) << tmux.LastCapture();
  const std::string art = tmux.Capture();
  EXPECT_NE(art.find("\u2588\u2588  N O D E  \u2588\u2588"), std::string::npos) << art;
  EXPECT_EQ(art.find("\x1b"), std::string::npos) << art;
  EXPECT_EQ(art.find("BBS: Quiet Valley Node"), std::string::npos) << art;
  // The box stands square: every row of it, top to bottom, ends in column 60.
  const std::vector<std::string> artRows = tmux.CaptureRows();
  for (std::size_t row = 0; row < 13; ++row)
    EXPECT_EQ(Columns(artRows.at(row)), 60u) << "row " << row + 1 << "\n" << art;
  // The replay drops keys until its last line has had its pause (3 ticks).
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tmux.SendText("q");
  ASSERT_TRUE(tmux.WaitForText("message# 30 of 65")) << tmux.LastCapture();

  // A word of many messages: the search shows only those.
  tmux.SendText("s");
  ASSERT_TRUE(tmux.WaitForText("Search FULL and advise")) << tmux.LastCapture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("What should I search for?")) << tmux.LastCapture();
  tmux.SendText("pascal");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Viewing Searched", e2e::milliseconds(10000))) << tmux.LastCapture();

  // The parse files every message under its BBS and conference; the netmail, which
  // names none, is left in ZEKLEFT.TXT.
  tmux.SendKeys({"f"});
  ASSERT_TRUE(tmux.WaitForText("Parse current file")) << tmux.LastCapture();
  tmux.SendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("message# 1 of 65", e2e::milliseconds(20000))) << tmux.LastCapture();
  for (const char* name :
       {"(05)0.txt", "(12)0.txt", "(20)0.txt", "(31)0.txt", "(01)1.txt", "(07)1.txt", "(44)1.txt",
        "(103)1.txt", "(00)2.txt", "(02)2.txt", "(09)2.txt"})
    EXPECT_TRUE(fs::exists(install_.DataHost() / name)) << name;
  EXPECT_NE(Read("ZEKLEFT.TXT").find("Subj: Your upload"), std::string::npos);

  // O lists the conferences by BBS, in the order the parse met them.
  tmux.SendText("o");
  // Asked on the graphics screen, whose characters take two columns each.
  ASSERT_TRUE(tmux.WaitForText("( S ) c r e e n")) << tmux.LastCapture();
  tmux.SendText("s");
  ASSERT_TRUE(tmux.WaitForText("Pgdn/Pgup/Esc/Home/End")) << tmux.LastCapture();
  const std::vector<std::string> rows = tmux.CaptureRows();
  EXPECT_EQ(rows[0], " BBS: Harbour Light BBS( 0 ) ---> Conf: (5) General") << tmux.Capture();
  EXPECT_NE(tmux.Capture().find(" BBS: Quiet Valley Node( 1 ) ---> Conf: (103) Ham Radio"),
            std::string::npos)
      << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("message# 1 of 65")) << tmux.LastCapture();

  // H shows the keys; D leaves for the shell, EXIT comes back.
  tmux.SendText("h");
  ASSERT_TRUE(tmux.WaitForText("Reading a message")) << tmux.LastCapture();
  tmux.SendKeys({"Space"});
  ASSERT_TRUE(tmux.WaitForText("message# 1 of 65")) << tmux.LastCapture();
  tmux.SendText("d");
  ASSERT_TRUE(tmux.WaitForText("Demo, type EXIT from anywhere to return to ZEKVIEW."))
      << tmux.LastCapture();
  tmux.SendText("exit");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("message# 1 of 65")) << tmux.LastCapture();

  // Esc and "Y" end the session and give the terminal back as it was.
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("Are you sure Demo?")) << tmux.LastCapture();
  tmux.SendText("y");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("zekview-status-0", e2e::milliseconds(10000))) << tmux.LastCapture();
  EXPECT_NE(tmux.Capture().find("tty-same"), std::string::npos) << tmux.Capture();
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1");
}

}  // namespace
