// The life of a message across the installed programs on a real terminal: a mail
// reader's folder hands real messages of two BBSes to zekrep, zekvsave lists them,
// zekview marks one and parses the capture file (zekcheck registering the BBSes), the
// next zekrep starts a fresh capture, and zekview opens a conference from the File
// menu's chooser and zips the conferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/datastore/ConferenceName.h"
#include "common/datastore/FileStamp.h"
#include "tests/support/HostFiles.h"
#include "tests/support/Install.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempTree.h"
#include "tests/support/Tmux.h"

namespace {

namespace fs = std::filesystem;
using zek_test::InstallDir;
using zek_test::ProgramResult;

using Lines = std::vector<std::string>;

std::string Bytes(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The sample mail cut at its separator lines.
std::vector<Lines> SampleMessages() {
  const std::string mail = zek_test::ReadHostFile(ZEK_SAMPLE_MAIL);
  std::vector<Lines> messages;
  std::size_t at = 0;
  while (at < mail.size()) {
    std::size_t end = mail.find("\r\n", at);
    if (end == std::string::npos) end = mail.size();
    const std::string line = mail.substr(at, end - at);
    at = end + 2;
    if (line == std::string(75, '=')) messages.emplace_back();
    if (!messages.empty()) messages.back().push_back(line);
  }
  return messages;
}

class LifeOfAMessage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    const ProgramResult setup = install_.Setup();
    ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
    install_.Write("zekview.dat", "Ann\r\n");
  }
  // What the mail reader does: the message on screen to CURRENT.MSG, then zekrep.
  void Capture(const Lines& message) {
    reader_.Write("CURRENT.MSG", Bytes(message));
    const ProgramResult run = zek_test::RunProgram(
        {install_.Host() / "zekrep", {}, reader_.Root(), {"ZEK_DRIVES=C=/"}, std::nullopt});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
  }
  e2e::TmuxOptions Program(const std::string& name) const {
    e2e::TmuxOptions options;
    options.command = {"sh", "-c", "\"$PROGRAM\"; echo \"status-$?\"; exec sleep 60"};
    options.environment = {{"PROGRAM", (install_.Host() / name).string()},
                           {"ZEK_DRIVES", "C=/"},
                           {"ZEK_TICK_RATE", "400"}};
    options.workingDirectory = install_.Host().string();
    return options;
  }
  static void EndViewer(e2e::TmuxSession& tmux) {
    tmux.SendKeys({"Escape"});
    if (!tmux.WaitForText("status-0", e2e::milliseconds(2000))) {
      tmux.SendText("y");
      tmux.SendKeys({"Enter"});
    }
    ASSERT_TRUE(tmux.WaitForText("status-0", e2e::milliseconds(10000))) << tmux.LastCapture();
  }
  std::string Data(const std::string& name) const {
    return zek_test::ReadHostFile(install_.DataHost() / name);
  }

  InstallDir install_;
  zek_test::TempTree reader_{"zreader."};
};

TEST_F(LifeOfAMessage, CapturedReadParsedResetAndReadAgain) {
  const std::vector<Lines> sample = SampleMessages();
  ASSERT_GE(sample.size(), 9u);
  // Two BBSes, two conferences: (58) of Canada Remote Systems, (232) of The Beta Connection.
  const std::vector<Lines> mail = {sample[2], sample[4], sample[5], sample[7]};
  for (const Lines& message : mail) Capture(message);
  ASSERT_EQ(zek_test::ReadHostFile(install_.Host() / "$current.txt"),
            Bytes(mail[0]) + Bytes(mail[1]) + Bytes(mail[2]) + Bytes(mail[3]));

  {
    e2e::TmuxSession saved(Program("zekvsave"));
    ASSERT_TRUE(saved.WaitForText("Saved this session 4 messages")) << saved.LastCapture();
    EXPECT_NE(saved.Capture().find(mail[1][1]), std::string::npos) << saved.Capture();
    saved.SendKeys({"Escape"});
    ASSERT_TRUE(saved.WaitForText("status-0")) << saved.LastCapture();
  }

  {
    e2e::TmuxSession viewer(Program("zekview"));
    ASSERT_TRUE(viewer.WaitForText("$current.txt")) << viewer.LastCapture();
    viewer.SendKeys({"Enter"});
    ASSERT_TRUE(viewer.WaitForText("message# 1 of 4")) << viewer.LastCapture();
    // Message 3 is marked: the parse leaves it out, the user agreeing.
    viewer.SendKeys({"Right", "Right"});
    ASSERT_TRUE(viewer.WaitForText("message# 3 of 4")) << viewer.LastCapture();
    viewer.SendKeys({"m", "f"});
    ASSERT_TRUE(viewer.WaitForText("Parse current file")) << viewer.LastCapture();
    viewer.SendKeys({"Down", "Down", "Enter"});
    ASSERT_TRUE(viewer.WaitForText("Do you wish for me to continue?")) << viewer.LastCapture();
    viewer.SendText("y");
    viewer.SendKeys({"Enter"});
    ASSERT_TRUE(viewer.WaitForText("message# 1 of 4", e2e::milliseconds(10000)))
        << viewer.LastCapture();
    EndViewer(viewer);
  }

  const std::string canada = mail[0][1];
  const std::string beta = mail[1][1];
  EXPECT_EQ(
      zek_test::ReadHostFile(install_.Host() / "zekbbs.dat"),
      Bytes({"**** DO NOT FOR *ANY* REASON CHANGE OR ERASE THIS FILE! **** ^", canada, beta}));
  EXPECT_EQ(Data("(58)0.txt"), Bytes(mail[0]) + Bytes(mail[3]));
  EXPECT_EQ(Data("(58)0.rec"), " 1 \r\n " + std::to_string(Bytes(mail[0]).size() + 1) + " \r\n");
  EXPECT_EQ(Data("(58)0.NUM"), " " + std::to_string(mail[0].size()) + " \r\n " +
                                   std::to_string(mail[3].size()) + " \r\n");
  EXPECT_EQ(Data("(58)0.MES"), " 2 \r\n");
  EXPECT_EQ(Data("(232)1.txt"), Bytes(mail[1]));
  EXPECT_EQ(Data("(232)1.rec"), " 1 \r\n");
  EXPECT_EQ(Data("(232)1.NUM"), " " + std::to_string(mail[1].size()) + " \r\n");
  EXPECT_EQ(Data("(232)1.MES"), " 1 \r\n");
  EXPECT_EQ(Data("CONFDATE.DAT"), "01-01-198001:01:00\r\n");

  // The next capture finds the stamp and starts the capture file afresh.
  Capture(sample[8]);
  EXPECT_EQ(zek_test::ReadHostFile(install_.Host() / "$current.txt"), Bytes(sample[8]));
  EXPECT_EQ(Data("CONFDATE.DAT"), "");

  {
    e2e::TmuxSession viewer(Program("zekview"));
    ASSERT_TRUE(viewer.WaitForText("$current.txt")) << viewer.LastCapture();
    viewer.SendKeys({"Enter"});
    ASSERT_TRUE(viewer.WaitForText("message# 1 of 1")) << viewer.LastCapture();
    viewer.SendKeys({"f"});
    ASSERT_TRUE(viewer.WaitForText("Load a Conference")) << viewer.LastCapture();
    viewer.SendKeys({"Down", "Enter"});
    ASSERT_TRUE(viewer.WaitForText("(232)1.txt")) << viewer.LastCapture();
    viewer.SendKeys({"Enter"});
    ASSERT_TRUE(viewer.WaitForText("(232)1.txt    (S)earch")) << viewer.LastCapture();
    EXPECT_NE(viewer.Capture().find(beta), std::string::npos) << viewer.Capture();
    EXPECT_NE(viewer.Capture().find("(232)1.txt"), std::string::npos) << viewer.Capture();
    viewer.SendKeys({"f"});
    ASSERT_TRUE(viewer.WaitForText("Zip up Conferences")) << viewer.LastCapture();
    viewer.SendKeys({"Down", "Down", "Down", "Enter"});
    ASSERT_TRUE(viewer.WaitForText("erase your conferences")) << viewer.LastCapture();
    viewer.SendText("n");
    viewer.SendKeys({"Enter"});
    ASSERT_TRUE(viewer.WaitForText("message# 1 of 1")) << viewer.LastCapture();
    EndViewer(viewer);
  }
  const ProgramResult unzip = zek_test::RunProgram(
      {"/usr/bin/unzip", {"-t", (install_.Host() / "(ZEKCON).ZIP").string()}, {}, {}, {}});
  EXPECT_EQ(unzip.status, 0) << unzip.out << unzip.err;
  EXPECT_NE(unzip.out.find("(58)0.txt"), std::string::npos) << unzip.out;
  EXPECT_NE(unzip.out.find("(232)1.MES"), std::string::npos) << unzip.out;
}

}  // namespace
