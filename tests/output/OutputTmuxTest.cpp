// The output keys of the installed zekview on a real terminal (tmux, 80 x 25): P and
// (ALL) to a ZEK_PRINTER file, S with FULL advise and Right through the hits, then two
// parts tagged with X and printed by Alt+X.
#include <gtest/gtest.h>

#include <string>

#include "tests/session/SessionFixture.h"
#include "tests/support/HostFiles.h"
#include "tests/support/Install.h"
#include "tests/support/Tmux.h"
#include "tests/support/ZekviewOnTerminal.h"

namespace {

using zek_test::InstallDir;

// A message of `lines` lines named by its tag, with extra text at one line.
std::string Part(const std::string& tag, int lines, int at = 0, const std::string& text = {}) {
  std::string bytes = kSep + "\r\n";
  for (int n = 2; n <= lines; ++n)
    bytes += (n == at ? text : tag + " " + std::to_string(n)) + "\r\n";
  return bytes;
}

std::string Lines(const std::string& message, int from, int to) {
  std::string out;
  std::size_t at = 0;
  for (int n = 1; n <= to; ++n) {
    const std::size_t end = message.find("\r\n", at) + 2;
    if (n >= from) out += message.substr(at, end - at);
    at = end;
  }
  return out;
}

TEST(OutputOnTerminal, PrintSearchAndMergePrint) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  InstallDir install;
  const zek_test::ProgramResult setup = install.Setup();
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
  const std::string m1 = Part("a", 12, 11, ">>> Continued to next message");
  const std::string m2 = Part("b", 12, 3, "The MODEM line");
  const std::string m3 = Part("c", 6);
  const std::string m4 = Part("d", 10, 9, "a modem here");
  const std::string m5 = Part("e", 5);
  install.Write("MAIL.TXT", m1 + m2 + m3 + m4 + m5);
  const std::filesystem::path printer = install.Host() / "printer.out";

  e2e::TmuxOptions options = zek_test::ZekviewOptions(install);
  options.environment.emplace_back("ZEK_PRINTER", printer.string());
  e2e::TmuxSession tmux(options);
  ASSERT_NO_FATAL_FAILURE(zek_test::AnswerTheNameUpToThePicker(tmux));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("message# 1 of 5")) << tmux.LastCapture();

  // P, then (ALL): every message and its form feed, one job, and back on message 1.
  tmux.SendText("p");
  ASSERT_TRUE(tmux.WaitForText("Print Menu")) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitForText("Use \u2191 and \u2193 to select")) << tmux.LastCapture();
  tmux.SendKeys({"Down", "Down", "Down", "Enter"});
  const std::string all = m1 + "\f" + m2 + "\f" + m3 + "\f" + m4 + "\f" + m5 + "\f";
  EXPECT_EQ(zek_test::WaitForHostFileBytes(printer, all.size()), all);
  ASSERT_TRUE(tmux.WaitForText("a 10")) << tmux.LastCapture();
  EXPECT_NE(tmux.Capture().find("message# 1 of 5"), std::string::npos) << tmux.Capture();

  // S, FULL and advise, "modem": the hits are 2 and 4, reached by Right.
  tmux.SendText("s");
  ASSERT_TRUE(tmux.WaitForText("Search Mode")) << tmux.LastCapture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("What should I search for?")) << tmux.LastCapture();
  tmux.SendText("modem");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Viewing Searched")) << tmux.LastCapture();
  ASSERT_TRUE(tmux.WaitForText("message# 5 of 5")) << tmux.LastCapture();
  tmux.SendKeys({"Right"});
  ASSERT_TRUE(tmux.WaitForText("The MODEM line")) << tmux.LastCapture();
  EXPECT_NE(tmux.Capture().find("message# 2 of 5"), std::string::npos) << tmux.Capture();
  const std::string colours = tmux.CaptureWithColours();
  const std::size_t hit = colours.find("The MODEM line");
  ASSERT_NE(hit, std::string::npos) << colours;
  const std::string before = colours.substr(hit - 12, 12);
  EXPECT_NE(before.find("[32m"), std::string::npos) << "green\n" << colours;
  EXPECT_NE(before.find("[40m"), std::string::npos) << "on black\n" << colours;
  tmux.SendKeys({"Right"});
  ASSERT_TRUE(tmux.WaitForText("a modem here")) << tmux.LastCapture();
  EXPECT_NE(tmux.Capture().find("message# 4 of 5"), std::string::npos) << tmux.Capture();

  // Insert to message 1; X on 1 and on 2; Alt+X prints them as one and ends merge mode.
  tmux.SendKeys({"IC"});
  ASSERT_TRUE(tmux.WaitForText("message# 1 of 5")) << tmux.LastCapture();
  tmux.SendText("x");
  tmux.SendText("+");
  ASSERT_TRUE(tmux.WaitForText("message# 2 of 5")) << tmux.LastCapture();
  tmux.SendText("x");
  tmux.SendKeys({"M-x"});
  ASSERT_TRUE(tmux.WaitForText("Printing Merged Messages Ann :)")) << tmux.LastCapture();
  // The second message's text begins right under its 7 header lines, at line 8.
  const std::string merged = Lines(m1, 1, 10) + Lines(m2, 8, 12) + "\f";
  EXPECT_EQ(zek_test::WaitForHostFileBytes(printer, all.size() + merged.size()), all + merged);
  ASSERT_TRUE(tmux.WaitForText("message# 2 of 5")) << tmux.LastCapture();
  // Merge mode is over: M marks again instead of meeting the merge loop's warning.
  tmux.SendText("m");
  EXPECT_FALSE(tmux.WaitForText("Only navigational keys work now.", e2e::milliseconds(500)));
  tmux.SendKeys({"Escape"});
  if (!tmux.WaitForExit(e2e::milliseconds(2000))) {
    tmux.SendText("y");
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(tmux.WaitForExit(e2e::milliseconds(10000))) << tmux.LastCapture();
  }
}

}  // namespace
