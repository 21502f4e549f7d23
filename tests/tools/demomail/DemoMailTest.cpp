// The demo mail as the programs take it in: every message of the reader's file stored
// unchanged by zekrep, the packet's messages by zekqwk as chosen by conference, and
// together three BBSes with more than eight conferences.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "tests/tools/demomail/DemoInstall.h"
#include "tools/demomail/Layout.h"

namespace {

using demo_test::DemoInstall;

std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST_F(DemoInstall, TheReadersMessagesAndThePacketAreCapturedWhole) {
  const std::vector<std::string> reader = demo_test::ReaderMessages();
  ASSERT_GE(reader.size(), 50u);
  CaptureReaderMessages();
  std::string readerBytes;
  for (const std::string& message : reader) readerBytes += message;
  EXPECT_EQ(Read("$current.txt"), readerBytes);

  // A conference is chosen by its number only; nothing is captured otherwise.
  const zek_test::ProgramResult word = Zekqwk({"Pascal"});
  EXPECT_EQ(word.status, 2);
  EXPECT_NE(word.err.find("\"Pascal\" is not a conference number"), std::string::npos) << word.err;
  EXPECT_EQ(Read("$current.txt"), readerBytes);

  const zek_test::ProgramResult pascal = Zekqwk({"2"});
  ASSERT_EQ(pascal.status, 0) << pascal.err;
  EXPECT_NE(pascal.out.find("   BBS: Northern Cross QWK"), std::string::npos) << pascal.out;
  EXPECT_NE(pascal.out.find("Conference 2 Pascal: 5 messages"), std::string::npos) << pascal.out;
  EXPECT_EQ(pascal.out.find("Conference 0 "), std::string::npos) << pascal.out;
  const zek_test::ProgramResult rest = Zekqwk({"0", "9"});
  ASSERT_EQ(rest.status, 0) << rest.err;
  EXPECT_NE(rest.out.find("Captured 8 messages."), std::string::npos) << rest.out;

  const std::size_t total = reader.size() + 13;
  EXPECT_EQ(Read("zekdat/$current.mes"), " " + std::to_string(total) + " \r\n");
  EXPECT_EQ(Read("zekdat/$zeksave.con"), " " + std::to_string(total) + " \r\n");

  // The BBS line and the conference of every header, where the parse reads them.
  const std::vector<std::string> lines = LinesOf(Read("$current.txt"));
  std::set<std::string> bbses;
  std::set<std::string> conferences;
  std::size_t headers = 0;
  for (std::size_t i = 0; i + 6 < lines.size(); ++i) {
    if (lines[i] != demo_test::kSeparator) continue;
    ++headers;
    bbses.insert(lines[i + 1]);
    // Columns count bytes: an accented name is one byte a letter in code page 437.
    EXPECT_EQ(lines[i + 3].find("Refer#:"), 35u) << lines[i + 3];
    const std::string& conference = lines[i + 5];
    const std::size_t conf = conference.find("Conf:");
    const std::size_t open = conference.find('(');
    if (conf == std::string::npos) continue;
    EXPECT_EQ(conf, 37u) << conference;
    ASSERT_NE(open, std::string::npos) << conference;
    EXPECT_EQ(open, 43u) << conference;
    conferences.insert(lines[i + 1] + conference.substr(open, conference.find(')') - open + 1));
  }
  EXPECT_EQ(headers, total);
  EXPECT_EQ(bbses,
            (std::set<std::string>{" BBS: Harbour Light BBS      ", " BBS: Quiet Valley Node      ",
                                   " BBS: Northern Cross QWK"}));
  EXPECT_EQ(conferences.size(), 11u);
}

// zekrep ends with status 0 also when it saved nothing (the mail reader has no use for
// another); the script stops at such a message rather than count it captured.
TEST_F(DemoInstall, TheCaptureScriptStopsAtAMessageZekrepDidNotSave) {
  const std::string full = demo_test::ReaderMessages().at(0);
  install_.Write("short.txt", full + demo_test::kSeparator + "\r\nBBS line only\r\n" + full);
  const zek_test::ProgramResult run = DemoCapture(install_.Host() / "short.txt");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.err.find("message 2 was not saved"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("CURRENT.MSG is too short to be a message!"), std::string::npos)
      << run.err;
  EXPECT_EQ(Read("$current.txt"), full);
}

TEST(DemoMail, HoldsCodePage437TextAndOneMessageOfAnsiArt) {
  const std::vector<std::string> messages = demo_test::ReaderMessages();
  int withEscape = 0;
  bool accented = false;
  bool boxed = false;
  for (const std::string& message : messages) {
    if (message.find('\x1b') != std::string::npos) ++withEscape;
    accented = accented || message.find("Caf\x82") != std::string::npos;
    boxed = boxed || message.find("\xDA\xC4\xC4") != std::string::npos;
  }
  EXPECT_EQ(withEscape, 1);
  EXPECT_TRUE(accented);
  EXPECT_TRUE(boxed);
}

// The demo is written in UTF-8 and stored in code page 437; a character the code page
// lacks stops the generator rather than turning into something else.
TEST(DemoMailText, IsStoredInCodePage437OrRefused) {
  EXPECT_EQ(demomail::ToCp437("Caf\u00E9 \u2591\u2554\u2550\u00BD"), "Caf\x82 \xB0\xC9\xCD\xAB");
  EXPECT_EQ(demomail::ToCp437("\x1b[1;34mplain"), "\x1b[1;34mplain");
  for (const char* refused : {"S\u00F8rensen", "LUC\u00CDA", "broken \xC3", "broken \xC3)"})
    EXPECT_THROW(demomail::ToCp437(refused), std::invalid_argument) << refused;
}

}  // namespace
