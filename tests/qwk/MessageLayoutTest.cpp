// The packet read block by block and each message laid out line by line: the header
// columns the parse relies on, the text split at 0xE3, CONTROL.DAT's names, and the
// headers that are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qwk/ControlDat.h"
#include "qwk/MessageLayout.h"
#include "qwk/MessagesDat.h"
#include "qwk/PacketError.h"
#include "tests/qwk/Packets.h"

namespace {

using qwk_test::Header;
using qwk_test::MessageBlocks;
using qwk_test::MessagesDat;
using Lines = std::vector<std::string>;

// Builds a packet that holds this one message and reads it back. EXPECT_EQ lets the code run on
// after a failure, so at(0), which throws on an empty vector, is what stops a test whose message
// was not read.
qwk::PacketMessage OnlyMessage(const Header& header, const std::string& text) {
  const std::vector<qwk::PacketMessage> messages =
      qwk::ReadMessages(MessagesDat({MessageBlocks(header, text)}));
  EXPECT_EQ(messages.size(), 1u);
  return messages.at(0);
}

// namesKnown is set even for an empty map, so a conference missing from names is laid out by its
// number alone, as "(7)".
qwk::ControlInfo Names(std::map<int, std::string> names) {
  qwk::ControlInfo control;
  control.bbsName = "The Beta Connection";
  control.conferenceNames = std::move(names);
  control.namesKnown = true;
  return control;
}

TEST(MessageLayout, HeaderLinesStandInTheirColumns) {
  struct Case {
    Header header;
    Lines expected;  // lines 3 to 6
  };
  // The first case pads the numbers on the left: "   17" comes out as 17, and a reply number of "
  // 0" counts as no reply, so NONE. In the last case conference 0 is listed with an empty name,
  // which must look the same as a conference that is not listed. Its subject fills all 25 columns
  // of the field.
  const Case cases[] = {
      {{.status = ' ', .number = "   17", .replyTo = "      0", .conference = 2001},
       {"Date: 12-24-93 (10:00)             Number: 17",
        "From: ANN READER                   Refer#: NONE",
        "  To: ALL                           Recvd: NO",
        "Subj: Hello                          Conf: (2001) PASCAL"}},
      {{.status = '*', .to = "Bob Smith", .from = "mixed Case", .replyTo = "16", .conference = 7},
       {"Date: 12-24-93 (10:00)             Number: 1",
        "From: mixed Case                   Refer#: 16",
        "  To: Bob Smith                     Recvd: YES (PVT)",
        "Subj: Hello                          Conf: (7)"}},
      {{.status = '+', .subject = "A subject of twenty-five!", .conference = 0},
       {"Date: 12-24-93 (10:00)             Number: 1",
        "From: ANN READER                   Refer#: NONE",
        "  To: ALL                           Recvd: NO (PVT)",
        "Subj: A subject of twenty-five!      Conf: (0)"}},
  };
  const qwk::ControlInfo control = Names({{2001, "PASCAL"}, {0, ""}});
  for (const Case& c : cases) {
    // One line of text after the 7 header lines makes the 8 lines asserted below; without that
    // assertion the indexing could run past the end.
    const Lines lines =
        capture::LinesOf(qwk::LayOutMessage(OnlyMessage(c.header, "Body\xE3"), control));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], std::string(75, '='));
    EXPECT_EQ(lines[1], " BBS: The Beta Connection");
    EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 6), c.expected);
    // Columns count from 0. "Subj: " and a 25-column subject take 31, and blanks fill up to 37.
    // "Conf: " is 6 more, so the bracket stands at 43 whatever the length of the subject.
    EXPECT_EQ(lines[5].find("Conf:"), 37u);
    EXPECT_EQ(lines[5].find('('), 43u);
    EXPECT_EQ(lines[6], std::string(75, '-'));
    EXPECT_EQ(lines[7], "Body");
  }
}

TEST(MessageLayout, EachReadStatusSaysYes) {
  // The first five characters mean read and the other four unread. Only '*' and '+' are private,
  // one on each side, so the two marks are checked independently of each other.
  for (const char status : std::string("-*`^# +~%")) {
    const Lines lines =
        capture::LinesOf(qwk::LayOutMessage(OnlyMessage({.status = status}, ""), Names({})));
    const bool read = std::string("-*`^#").find(status) != std::string::npos;
    const bool pvt = status == '*' || status == '+';
    // "  To: " and a name padded to 30 columns come first, so column 36 is where "Recvd:" starts.
    EXPECT_EQ(lines[4].substr(36),
              std::string(read ? "Recvd: YES" : "Recvd: NO") + (pvt ? " (PVT)" : ""))
        << status;
  }
}

TEST(MessageLayout, ACarriageReturnOrLineFeedInAFieldOrTheTextIsABlank) {
  // Each character is replaced by one blank, so CR LF in the subject gives two and the columns
  // after it keep their place. In the text only 0xE3 ends a line: "one", "two" and "three" stay on
  // one.
  const Lines lines = capture::LinesOf(
      qwk::LayOutMessage(OnlyMessage({.subject = "Re:\r\nHi"}, "one\rtwo\nthree\xE3"), Names({})));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[5], "Subj: Re:  Hi                        Conf: (0)");
  EXPECT_EQ(lines[7], "one two three");
}

// A poll's answers are part of its text: one in UTF-8 turns the whole message, though
// the question and the message's own text are plain ASCII.
TEST(MessageLayout, APollsAnswerInUtf8TurnsTheMessageIntoCodePage437) {
  const qwk::Poll poll{.question = "Lunch?", .answers = {{1, "Caf\xC3\xA9"}, {2, "Tea"}}};
  const Lines lines =
      capture::LinesOf(qwk::LayOutMessage(OnlyMessage({}, "Vote\xE3"), Names({}), {}, &poll));
  // Skips the 7 header lines. What follows is the question, a blank line, the answers under their
  // numbers, another blank line and then the message's own text. The two UTF-8 bytes C3 A9 have
  // become the single byte 82.
  const Lines text(lines.begin() + 7, lines.end());
  EXPECT_EQ(text, (Lines{"Lunch?", "", "1. Caf\x82", "2. Tea", "", "Vote"}));
  // The poll's question also takes the place of the subject in the message's header.
  EXPECT_EQ(lines[5].substr(0, 12), "Subj: Lunch?");
}

TEST(MessageLayout, TextIsSplitAtItsLineEndsWithoutThePadding) {
  struct Case {
    std::string text;
    Lines expected;
  };
  // The last 0xE3 may be missing. Empty lines between texts are kept, those at the end are
  // dropped, and so is padding of blanks or NULs. Leading blanks stay. A line of 200 characters
  // comes back whole, since TextLines does no wrapping.
  const Case cases[] = {
      {"one\xE3two\xE3", {"one", "two"}},
      {"one\xE3two", {"one", "two"}},
      {"one\xE3\xE3three\xE3\xE3\xE3", {"one", "", "three"}},
      {std::string("one\xE3", 4) + std::string(300, '\0'), {"one"}},
      {"  indented\xE3" + std::string(130, ' '), {"  indented"}},
      {"", {}},
      {std::string(200, 'x') + "\xE3", {std::string(200, 'x')}},
  };
  for (const Case& c : cases) {
    // The message is kept in a variable because TextLines returns string_views, which own no
    // characters of their own.
    const qwk::PacketMessage message = OnlyMessage({}, c.text);
    const std::vector<std::string_view> lines = qwk::TextLines(message.text);
    EXPECT_EQ(Lines(lines.begin(), lines.end()), c.expected) << c.text;
  }
}

TEST(MessageLayout, KilledMessagesAreReadAndMarked) {
  // The reader returns killed messages too and only marks them, so leaving them out is up to the
  // caller. The 300 characters of message 3 span three 128-byte blocks and must come back as one
  // line, with no break where the blocks meet.
  const std::vector<qwk::PacketMessage> messages = qwk::ReadMessages(MessagesDat(
      {MessageBlocks({.number = "1"}, "a"), MessageBlocks({.number = "2", .flag = 0xE2}, "b"),
       MessageBlocks({.number = "3"}, std::string(300, 'c'))}));
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_FALSE(messages[0].killed);
  EXPECT_TRUE(messages[1].killed);
  EXPECT_EQ(messages[2].number, "3");
  const std::vector<std::string_view> lines = qwk::TextLines(messages[2].text);
  EXPECT_EQ(Lines(lines.begin(), lines.end()), Lines{std::string(300, 'c')});
}

TEST(MessageLayout, BadHeadersAreRefusedWithTheirPlace) {
  struct Case {
    std::string messagesDat;
    std::string error;
  };
  const std::string good = MessageBlocks({}, "text");
  // Block numbers start at 1 and message 1 stands at block 2. A good message here takes a header
  // block and one text block, so the next header is block 4. The count includes the header, so "3"
  // already runs past the end. "20481" does too, but its own error must win, so that limit is
  // tested first.
  const Case cases[] = {
      {MessagesDat({good, MessageBlocks({.blocks = "0"}, "x")}),
       "the header of message 2 (block 4) counts 0 blocks"},
      {MessagesDat({MessageBlocks({.blocks = "3"}, "x")}),
       "the header of message 1 (block 2) counts blocks past the end of MESSAGES.DAT"},
      {MessagesDat({MessageBlocks({.blocks = "20481"}, "x")}),
       "the header of message 1 (block 2) counts more blocks than a captured message can hold"},
      {MessagesDat({MessageBlocks({.blocks = "2x"}, "x")}),
       "the header of message 1 (block 2) has no block count"},
      {MessagesDat({MessageBlocks({.flag = 'A'}, "x")}),
       "the header of message 1 (block 2) has no active or killed flag"},
      {MessagesDat({MessageBlocks({.number = "12ab"}, "x")}),
       "the header of message 1 (block 2) has no message number"},
      {MessagesDat({MessageBlocks({.date = "Dec 24th"}, "x")}),
       "the header of message 1 (block 2) has no date and time"},
      {MessagesDat({MessageBlocks({.time = "1000"}, "x")}),
       "the header of message 1 (block 2) has no date and time"},
      {MessagesDat({good}) + "cut", "its MESSAGES.DAT is not made of whole 128-byte blocks"},
      {"", "its MESSAGES.DAT is not made of whole 128-byte blocks"},
  };
  for (const Case& c : cases) {
    try {
      (void)qwk::ReadMessages(c.messagesDat);
      // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted: " << c.error;
    } catch (const qwk::PacketError& error) {
      EXPECT_EQ(error.text, c.error);
    }
  }
}

// text without its last n lines.
std::string WithoutLastLines(int n, std::string text) {
  // Searching from size() - 3 passes over the CR LF that ends the text and finds the one before
  // it; + 2 keeps that one. "a\r\nb\r\n" has 6 bytes: the search from 3 finds 1, and erasing from
  // 3 leaves "a\r\n". The text must have more than n lines.
  for (int i = 0; i < n; ++i) text.erase(text.rfind("\r\n", text.size() - 3) + 2);
  return text;
}

TEST(ControlDat, ConferenceNamesOnlyFromAListOfNumbers) {
  struct Case {
    const char* name;
    std::string text;
    bool namesKnown;
    std::map<int, std::string> names;
  };
  // Blanks around the BBS name and the conference names are trimmed. In the second case the count
  // still promises two conferences but the list is cut short: then even the name that could be
  // read is dropped, while the BBS name is kept.
  const Case cases[] = {
      {"two conferences",
       qwk_test::ControlDat("  Beta BBS  ", {{"0", "Main Board"}, {"2001", " PASCAL "}}),
       true,
       {{0, "Main Board"}, {2001, "PASCAL"}}},
      {"a count past the conferences listed",
       WithoutLastLines(2, qwk_test::ControlDat("Beta BBS", {{"0", "Main"}, {"1", "Two"}})),
       false,
       {}},
  };
  for (const Case& c : cases) {
    const qwk::ControlInfo control = qwk::ParseControlDat(c.text);
    EXPECT_EQ(control.bbsName, "Beta BBS") << c.name;
    EXPECT_EQ(control.namesKnown, c.namesKnown) << c.name;
    EXPECT_EQ(control.conferenceNames, c.names) << c.name;
  }
}

}  // namespace
