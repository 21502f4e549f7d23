// Key "A" on a real terminal: a message carrying real ANSI art is drawn by the
// terminal's own interpreter (its CP437 as Unicode, its colours obeyed), and the
// viewer screen comes back with the next key.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/HostFiles.h"
#include "tests/support/Install.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/Tmux.h"
#include "tests/support/ZekviewOnTerminal.h"

namespace {

TEST(AnsiOnTerminal, TheTerminalDrawsTheArtAndTheViewerComesBack) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  ZEK_SKIP_WITHOUT_SHARED_FIXTURE(ZEK_ANSI_ART);
  zek_test::InstallDir install;
  const zek_test::ProgramResult setup = install.Setup();
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
  install.Write("zekview.dat", "Ann\r\n");
  std::string message = std::string(75, '=') + "\r\n BBS: Harbour\r\n Date: 12-24-93\r\n" +
                        " From: Ann\r\n Subj: art\r\n" + std::string(37, ' ') +
                        "Conf: (5) ART\r\n" + std::string(75, '-') + "\r\n";
  for (char c : zek_test::ReadHostFile(ZEK_ANSI_ART))
    message += c == '\n' ? std::string("\r\n") : std::string(1, c);
  install.Write("ART.TXT", message);

  e2e::TmuxSession tmux(zek_test::ZekviewOptions(
      install, {"sh", "-c", "\"$ZEKVIEW\"; echo \"status-$?\"; exec sleep 60"}));

  ASSERT_TRUE(tmux.WaitForText("art.txt")) << tmux.LastCapture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("message# 1 of 1")) << tmux.LastCapture();
  tmux.SendKeys({"a"});
  ASSERT_TRUE(tmux.WaitForText("QUOTE BUILDER")) << tmux.LastCapture();
  const std::string art = tmux.Capture();
  EXPECT_NE(art.find("\u2500\u2500 QUOTE BUILDER \u2500\u2500"), std::string::npos) << art;
  EXPECT_EQ(art.find("BBS: Harbour"), std::string::npos) << art;  // no escape: not written
  EXPECT_EQ(art.find("\x1b"), std::string::npos) << art;
  const std::string colours = tmux.CaptureWithColours();
  EXPECT_NE(colours.find("36m QUOTE BUILDER"), std::string::npos) << colours;

  // The replay drops keys until its last line has had its pause.
  ASSERT_TRUE(tmux.WaitForText("back to editor")) << tmux.LastCapture();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tmux.SendKeys({"q"});
  ASSERT_TRUE(tmux.WaitForText("message# 1 of 1")) << tmux.LastCapture();
  EXPECT_NE(tmux.Capture().find(" BBS: Harbour"), std::string::npos) << tmux.Capture();
  EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
}

}  // namespace
