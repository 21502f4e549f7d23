// zekqwk installed by setupzek and run on a real terminal (tmux, 80 x 25): once the
// terminal is given back, the summary of a captured packet stays on it, and the reason
// a packet was refused, with the exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/HostFiles.h"
#include "tests/support/Install.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/Tmux.h"

namespace {

// The echo runs only after the program has ended, so its line on the screen proves both that the
// terminal was given back and what the exit status was. The sleep then keeps the pane alive while
// it is read. The quotes keep a path with blanks as one word.
const char kShellAroundProgram[] =
    "\"$ZEKQWK\" \"$PACKET\"; echo \"zekqwk-status-$?\"; exec sleep 60";

// What the terminal showed after the program's end, and tmux's own answer, "1" or "0", on whether
// the alternate screen was still in use.
struct TerminalRun {
  std::string screen;
  std::string alternateScreen;
};

TerminalRun RunOnTerminal(const zek_test::InstallDir& install, const std::string& packet,
                          const std::string& ending) {
  e2e::TmuxOptions options;
  options.command = {"sh", "-c", kShellAroundProgram};
  // The paths travel as environment variables, so the shell command stays constant and needs no
  // escaping for them.
  options.environment = {
      {"ZEKQWK", (install.Host() / "zekqwk").string()}, {"PACKET", packet}, {"ZEK_DRIVES", "C=/"}};
  options.workingDirectory = "/";
  e2e::TmuxSession tmux(options);
  // An ASSERT cannot be used in a function that returns a value. When the text does not come, the
  // failure is noted and the screen as it stands is still returned.
  EXPECT_TRUE(tmux.WaitForText(ending)) << tmux.LastCapture();
  return {tmux.Capture(), tmux.Query("#{alternate_on}")};
}

TEST(ZekqwkOnTerminal, TheSummaryOrTheRefusalStaysOnTheTerminal) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  ZEK_SKIP_WITHOUT_SHARED_FIXTURE(ZEK_QWK_FIXTURES);
  zek_test::InstallDir install;
  const zek_test::ProgramResult setup = install.Setup();
  ASSERT_EQ(setup.status, 0) << setup.out << setup.err;

  const std::string packet =
      (std::filesystem::path(ZEK_QWK_FIXTURES) / "qwknet" / "MULTICNF.QWK").string();
  const TerminalRun captured = RunOnTerminal(install, packet, "zekqwk-status-0");
  EXPECT_NE(captured.screen.find("Packet: " + packet + "\n   BBS: MultiConf Demo BBS\n"),
            std::string::npos)
      << captured.screen;
  EXPECT_NE(captured.screen.find("Conference 1: 2 messages\nCaptured 3 messages.\n"),
            std::string::npos)
      << captured.screen;
  // The summary must stand on the normal screen; on the alternate one it would vanish when the
  // program leaves it.
  EXPECT_EQ(captured.alternateScreen, "0");

  // The file exists and can be read, so the refusal is about its content and not about a missing
  // packet.
  const std::string notZip = (install.Host() / "notzip.qwk").string();
  zek_test::WriteHostFile(notZip, "only text\r\n");
  const TerminalRun refused = RunOnTerminal(install, notZip, "zekqwk-status-1");
  EXPECT_NE(refused.screen.find(notZip + ": it is not a ZIP archive.\nNothing was captured.\n"),
            std::string::npos)
      << refused.screen;
}

}  // namespace
