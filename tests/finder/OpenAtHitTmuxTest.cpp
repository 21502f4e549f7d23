// From a hit to the message: zekfind lists it, and `zekview FILE N WORD...` run with
// that line's file and number lands on the message on a real terminal (tmux, 80 x 25)
// with the words' lines lit up, without the picker.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/finder/MailFixture.h"
#include "tests/support/Install.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/Tmux.h"

namespace {

using namespace finder_test;

TEST(OpenAtHitOnTerminal, ZekviewLandsOnTheHitWithTheWordLitUp) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  zek_test::InstallDir install;
  ASSERT_EQ(install.Setup().status, 0);
  install.Write("zekview.dat", "Ann\r\n");
  install.Write("online.dat", "YES\r\n");
  WriteConference(
      install, "(05)0",
      MakeMessageFile({
          {"12-01-26", "John Smith", "Modem init", "5", {"ATZ"}},
          {"12-02-26", "Ann Lee", "Re: Modem init", "5", {"no idea", "Jos\x82 says hi"}},
          {"12-03-26", "Bob Ray", "Printers", "5", {"laser"}},
      }));

  // On a terminal zekfind ends with the command that shows a hit, as it is typed there.
  {
    e2e::TmuxOptions finding;
    finding.command = {"sh", "-c", "\"$ZEKFIND\" jos\xc3\xa9; echo zekfind-ended"};
    finding.environment = {{"ZEKFIND", (install.Host() / "zekfind").string()},
                           {"ZEK_DRIVES", "C=/"}};
    finding.width = 240;  // the hint names the install's folder, which can be long
    e2e::TmuxSession shell(finding);
    ASSERT_TRUE(shell.WaitForText("zekfind-ended")) << shell.LastCapture();
    EXPECT_NE(shell.Capture().find(": ./zekview FILE NUMBER 'jos\xc3\xa9'\n"), std::string::npos)
        << shell.Capture();
  }

  const zek_test::ProgramResult found = zek_test::RunProgram(
      {install.Host() / "zekfind", {"jos\xc3\xa9"}, "/", {"ZEK_DRIVES=C=/"}, std::nullopt});
  ASSERT_EQ(found.status, 0) << found.err;
  const std::string file = found.out.substr(0, found.out.find(' '));
  const std::string number = found.out.substr(12 + 1 + 16, 6);
  ASSERT_EQ(file, "(05)0");
  ASSERT_EQ(std::stoi(number), 2);

  e2e::TmuxOptions options;
  options.command = {
      "sh", "-c",
      e2e::ReportTtyAndStatus("\"$ZEKVIEW\" \"$FILE\" \"$NUMBER\" jos\xc3\xa9 IDEA", "zekview")};
  options.environment = {{"ZEKVIEW", (install.Host() / "zekview").string()},
                         {"FILE", file},
                         {"NUMBER", std::to_string(std::stoi(number))},
                         {"ZEK_DRIVES", "C=/"},
                         {"ZEK_TICK_RATE", "400"}};
  options.workingDirectory = install.Host().string();
  e2e::TmuxSession tmux(options);

  ASSERT_TRUE(tmux.WaitForText("message# 2 of 3")) << tmux.LastCapture();
  ASSERT_TRUE(tmux.WaitForText("Jos\xc3\xa9 says hi")) << tmux.LastCapture();
  const std::string screen = tmux.Capture();
  EXPECT_EQ(screen.find("Pick a File"), std::string::npos) << screen;
  const std::string colours = tmux.CaptureWithColours();
  EXPECT_EQ(e2e::ColoursAt(colours, "Jos\xc3\xa9 says hi").fg, 32) << "green\n" << colours;
  EXPECT_EQ(e2e::ColoursAt(colours, "no idea").fg, 32) << "the second word, green\n" << colours;
  EXPECT_EQ(e2e::ColoursAt(colours, " BBS: The Test Board").fg, 37) << "light grey\n" << colours;
  EXPECT_EQ(e2e::ColoursAt(colours, "*").fg, 33) << "the hit's star in brown\n" << colours;

  // The rest of the file is there as ever: a step back shows message 1.
  tmux.SendKeys({"Left"});
  ASSERT_TRUE(tmux.WaitForText("message# 1 of 3")) << tmux.LastCapture();
}

TEST(OpenAtHitOnTerminal, ABadCommandLineIsRefusedBeforeTheSessionStarts) {
  zek_test::InstallDir install;
  ASSERT_EQ(install.Setup().status, 0);
  const std::vector<std::vector<std::string>> bad = {
      {"(05)0", "2"},    // no such conference
      {"(05)0"},         // no number
      {"(05)0", "two"},  // not a number
  };
  for (const auto& args : bad) {
    const zek_test::ProgramResult run = zek_test::RunProgram(
        {install.Host() / "zekview", args, install.Host(), {"ZEK_DRIVES=C=/"}, std::nullopt});
    EXPECT_EQ(run.status, 2) << args.size();
    EXPECT_NE(run.err.find("usage: zekview"), std::string::npos) << run.err;
  }
  // A missing file is named; the hint to change folder is given only outside the install.
  const struct {
    std::filesystem::path folder;
    bool hint;
  } folders[] = {{install.Host(), false}, {"/", true}};
  for (const auto& [folder, hint] : folders) {
    const zek_test::ProgramResult run = zek_test::RunProgram(
        {install.Host() / "zekview", {"(05)0", "2"}, folder, {"ZEK_DRIVES=C=/"}, std::nullopt});
    EXPECT_EQ(run.status, 2) << folder;
    EXPECT_NE(run.err.find("there is no zekdat\\(05)0"), std::string::npos) << run.err;
    EXPECT_EQ(
        run.err.find("run zekview in the folder zekview is installed in") != std::string::npos,
        hint)
        << folder << "\n"
        << run.err;
  }
}

}  // namespace
