// The life of a message across the installed programs on a real terminal: a mail
// reader's folder hands real messages of two BBSes to zekrep, zekvsave lists them,
// zekview greets, finds one by an advising search, marks and prints it, parses the
// capture file (zekcheck registering the BBSes) and lists the conferences; the next
// zekrep starts a fresh capture, and zekview opens the conferences from the start-up
// chooser and from the File menu's, and zips them.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/HostFiles.h"
#include "tests/support/Install.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SharedFixtures.h"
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

std::string Number(std::size_t value) {
  return " " + std::to_string(value) + " \r\n";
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

bool Contains(const Lines& message, const std::string& upperWord) {
  for (std::string line : message) {
    for (char& c : line)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (line.find(upperWord) != std::string::npos) return true;
  }
  return false;
}

// Text of the graphics screen's 40-column grid as the terminal shows it: each
// character takes two columns, the second blank.
std::string Spaced(const std::string& text) {
  std::string out;
  for (char c : text) out += std::string(1, c) + " ";
  return out.substr(0, out.size() - 1);
}

std::string TimeGreeting(int hour) {
  const char* part = hour < 12 ? "Good morning " : hour > 17 ? "Good evening " : "Good afternoon ";
  return Spaced(part + std::string("Ann :)"));
}

int HourNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour;
}

// The four files of a conference holding these messages, by their extensions.
std::vector<std::pair<std::string, std::string>> ConferenceFiles(const std::string& base,
                                                                 const std::vector<Lines>& in) {
  std::string txt, rec, num;
  for (const Lines& message : in) {
    rec += Number(txt.size() + 1);
    num += Number(message.size());
    txt += Bytes(message);
  }
  return {{base + ".txt", txt},
          {base + ".rec", rec},
          {base + ".NUM", num},
          {base + ".MES", Number(in.size())}};
}

// Captures the pane with no pause between captures until the text shows: for a screen
// that stands only for a pause of the program's.
bool CatchText(e2e::TmuxSession& tmux, const std::string& text, std::string& seen) {
  const auto deadline = std::chrono::steady_clock::now() + e2e::kDefaultWait;
  while (std::chrono::steady_clock::now() < deadline) {
    seen = tmux.Capture();
    if (seen.find(text) != std::string::npos) return true;
  }
  return false;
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
  // tickRate: slow enough, where a screen that stands for a pause is read, that a
  // loaded machine still shows it between two captures of the pane.
  e2e::TmuxOptions Program(const std::string& name, const std::string& tickRate = "400") const {
    e2e::TmuxOptions options;
    options.command = {"sh", "-c", "\"$PROGRAM\"; echo \"status-$?\"; exec sleep 60"};
    options.environment = {{"PROGRAM", (install_.Host() / name).string()},
                           {"ZEK_DRIVES", "C=/"},
                           {"ZEK_TICK_RATE", tickRate},
                           {"ZEK_PRINTER", Printer().string()}};
    options.workingDirectory = install_.Host().string();
    return options;
  }
  static void EndViewer(e2e::TmuxSession& tmux) {
    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(tmux.WaitForText("Are you sure Ann?")) << tmux.LastCapture();
    tmux.SendText("y");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText("status-0", e2e::milliseconds(10000))) << tmux.LastCapture();
  }
  std::string Data(const std::string& name) const {
    return zek_test::ReadHostFile(install_.DataHost() / name);
  }
  fs::path Printer() const { return install_.Host() / "printer.out"; }

  InstallDir install_;
  zek_test::TempTree reader_{"zreader."};
};

TEST_F(LifeOfAMessage, CapturedReadParsedResetAndReadAgain) {
  ZEK_SKIP_WITHOUT_SHARED_FIXTURE(ZEK_SAMPLE_MAIL);
  const std::vector<Lines> sample = SampleMessages();
  ASSERT_GE(sample.size(), 9u);
  // Two BBSes, two conferences: (58) of Canada Remote Systems, (232) of The Beta Connection.
  const std::vector<Lines> mail = {sample[2], sample[4], sample[5], sample[7]};
  // The word the search finds is in message 3 alone.
  const std::string word = "LEAPYEAR";
  for (std::size_t n = 0; n < mail.size(); ++n) ASSERT_EQ(Contains(mail[n], word), n == 2);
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

  const std::string canada = mail[0][1];
  const std::string beta = mail[1][1];
  {
    e2e::TmuxSession viewer(Program("zekview", "100"));
    ASSERT_TRUE(viewer.WaitForText("$current.txt")) << viewer.LastCapture();
    const int hourBefore = HourNow();
    viewer.SendKeys({"Enter"});
    // The session's first load greets by the time of day over the title picture.
    std::string greeted;
    ASSERT_TRUE(CatchText(viewer, Spaced("Ann :)"), greeted)) << greeted;
    EXPECT_TRUE(greeted.find(TimeGreeting(hourBefore)) != std::string::npos ||
                greeted.find(TimeGreeting(HourNow())) != std::string::npos)
        << greeted;
    ASSERT_TRUE(viewer.WaitForText("message# 1 of 4")) << viewer.LastCapture();
    EXPECT_EQ(zek_test::ReadHostFile(install_.Host() / "online.dat"), "YES\r\n");

    // S, FULL and advise: one hit, counted on the graphics screen; Right reaches it.
    viewer.SendText("s");
    ASSERT_TRUE(viewer.WaitForText("Search FULL and advise")) << viewer.LastCapture();
    viewer.SendKeys({"Enter"});
    ASSERT_TRUE(viewer.WaitForText("What should I search for?")) << viewer.LastCapture();
    viewer.SendText("leapyear");
    viewer.SendKeys({"Enter"});
    std::string searched;
    ASSERT_TRUE(CatchText(viewer, Spaced("Searching message # 4"), searched)) << searched;
    EXPECT_NE(searched.find(Spaced("Looking for " + word)), std::string::npos) << searched;
    EXPECT_NE(searched.find(Spaced("Search Word Found in")), std::string::npos) << searched;
    EXPECT_NE(searched.find(Spaced(" 1 Messages")), std::string::npos) << searched;
    ASSERT_TRUE(viewer.WaitForText("Viewing Searched")) << viewer.LastCapture();
    ASSERT_TRUE(viewer.WaitForText("message# 4 of 4")) << viewer.LastCapture();
    viewer.SendKeys({"Right"});
    ASSERT_TRUE(viewer.WaitForText("message# 3 of 4")) << viewer.LastCapture();
    EXPECT_NE(viewer.Capture().find(mail[2][3]), std::string::npos) << viewer.Capture();

    // M marks the hit; P and (MARKED) print it alone, then its form feed.
    viewer.SendText("m");
    viewer.SendText("p");
    ASSERT_TRUE(viewer.WaitForText("Print Menu")) << viewer.LastCapture();
    viewer.SendKeys({"Down", "Enter"});
    const std::string printed = Bytes(mail[2]) + "\f";
    EXPECT_EQ(zek_test::WaitForHostFileBytes(Printer(), printed.size()), printed);
    ASSERT_TRUE(viewer.WaitForText("message# 3 of 4")) << viewer.LastCapture();

    // Printing the marked messages unmarked them: the parse files all four unasked.
    viewer.SendKeys({"f"});
    ASSERT_TRUE(viewer.WaitForText("Parse current file")) << viewer.LastCapture();
    viewer.SendKeys({"Down", "Down", "Enter"});
    ASSERT_TRUE(viewer.WaitForText("message# 1 of 4", e2e::milliseconds(10000)))
        << viewer.LastCapture();

    // O: zekcheck lists the conferences on the screen, in the registry's order.
    viewer.SendText("o");
    ASSERT_TRUE(viewer.WaitForText(Spaced("List to (S)creen or (P)rinter?")))
        << viewer.LastCapture();
    viewer.SendText("s");
    ASSERT_TRUE(viewer.WaitForText("Pgdn/Pgup/Esc/Home/End")) << viewer.LastCapture();
    const std::vector<std::string> rows = viewer.CaptureRows();
    EXPECT_EQ(rows[0], canada.substr(0, canada.size() - 6) + "( 0 ) ---> Conf: (58) PASCAL");
    EXPECT_EQ(rows[1], beta.substr(0, beta.size() - 6) + "( 1 ) ---> Conf: (232) T_Pascal_R");
    EXPECT_EQ(rows[2], "");
    viewer.SendKeys({"Escape"});
    ASSERT_TRUE(viewer.WaitForText("message# 1 of 4")) << viewer.LastCapture();
    EXPECT_FALSE(fs::exists(install_.Host() / "zeksbbs.dat"));
    EndViewer(viewer);
  }
  EXPECT_EQ(zek_test::ReadHostFile(install_.Host() / "printer.out"), Bytes(mail[2]) + "\f");

  EXPECT_EQ(
      zek_test::ReadHostFile(install_.Host() / "zekbbs.dat"),
      Bytes({"**** DO NOT FOR *ANY* REASON CHANGE OR ERASE THIS FILE! **** ^", canada, beta}));
  EXPECT_EQ(zek_test::ReadHostFile(install_.Host() / "zekbbs.bak"),
            zek_test::ReadHostFile(install_.Host() / "zekbbs.dat"));
  EXPECT_EQ(zek_test::ReadHostFile(install_.Host() / "zekpbbs.dat"),
            install_.ProgramDir() + "\r\n$current.txt\r\n");
  std::vector<std::pair<std::string, std::string>> conferences =
      ConferenceFiles("(58)0", {mail[0], mail[3]});
  for (auto& file : ConferenceFiles("(232)1", {mail[1], mail[2]})) conferences.push_back(file);
  std::set<std::string> names;
  for (const auto& [name, bytes] : conferences) {
    names.insert(name);
    EXPECT_EQ(Data(name), bytes) << name;
  }
  std::set<std::string> present;
  for (const fs::directory_entry& entry : fs::directory_iterator(install_.DataHost()))
    if (entry.path().filename().string()[0] == '(') present.insert(entry.path().filename());
  EXPECT_EQ(present, names);
  EXPECT_EQ(Data("CONFDATE.DAT"), "01-01-198001:01:00\r\n");

  // The next capture finds the stamp and starts the capture file afresh.
  Capture(sample[8]);
  EXPECT_EQ(zek_test::ReadHostFile(install_.Host() / "$current.txt"), Bytes(sample[8]));
  EXPECT_EQ(Data("CONFDATE.DAT"), "");

  {
    e2e::TmuxSession viewer(Program("zekview"));
    ASSERT_TRUE(viewer.WaitForText("$current.txt")) << viewer.LastCapture();
    // ESC at the start-up picker: the chooser of the data directory.
    viewer.SendKeys({"Escape"});
    ASSERT_TRUE(viewer.WaitForText("Please choose a conference.")) << viewer.LastCapture();
    ASSERT_TRUE(viewer.WaitForText("(58)0.txt")) << viewer.LastCapture();
    EXPECT_NE(viewer.LastCapture().find("Ok Ann your wish is my command."), std::string::npos)
        << viewer.LastCapture();
    EXPECT_NE(viewer.LastCapture().find("(232)1.txt"), std::string::npos) << viewer.LastCapture();
    viewer.SendKeys({"Enter"});
    ASSERT_TRUE(viewer.WaitForText("(232)1.txt    (S)earch")) << viewer.LastCapture();
    EXPECT_NE(viewer.Capture().find("message# 1 of 2"), std::string::npos) << viewer.Capture();
    EXPECT_NE(viewer.Capture().find(mail[1][3]), std::string::npos) << viewer.Capture();

    // The File menu's chooser opens the other conference at its first message.
    viewer.SendKeys({"f"});
    ASSERT_TRUE(viewer.WaitForText("Load a Conference")) << viewer.LastCapture();
    viewer.SendKeys({"Down", "Enter"});
    ASSERT_TRUE(viewer.WaitForText("(58)0.txt")) << viewer.LastCapture();
    viewer.SendKeys({"Down", "Enter"});
    ASSERT_TRUE(viewer.WaitForText("(58)0.txt     (S)earch")) << viewer.LastCapture();
    EXPECT_NE(viewer.Capture().find("message# 1 of 2"), std::string::npos) << viewer.Capture();
    EXPECT_NE(viewer.Capture().find(mail[0][3]), std::string::npos) << viewer.Capture();

    viewer.SendKeys({"f"});
    ASSERT_TRUE(viewer.WaitForText("Zip up Conferences")) << viewer.LastCapture();
    viewer.SendKeys({"Down", "Down", "Down", "Enter"});
    ASSERT_TRUE(viewer.WaitForText("erase your conferences")) << viewer.LastCapture();
    viewer.SendText("n");
    viewer.SendKeys({"Enter"});
    ASSERT_TRUE(viewer.WaitForText("message# 1 of 2")) << viewer.LastCapture();
    EndViewer(viewer);
  }
  const std::string zip = (install_.Host() / "(ZEKCON).ZIP").string();
  const ProgramResult unzip = zek_test::RunProgram({"/usr/bin/unzip", {"-t", zip}, {}, {}, {}});
  EXPECT_EQ(unzip.status, 0) << unzip.out << unzip.err;
  for (const auto& [name, bytes] : conferences) {
    const ProgramResult member =
        zek_test::RunProgram({"/usr/bin/unzip", {"-p", zip, name}, {}, {}, {}});
    EXPECT_EQ(member.out, bytes) << name << member.err;
  }
}

}  // namespace
