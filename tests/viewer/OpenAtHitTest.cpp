// zekview FILE N [WORD...]: the command line read into the request, and the request
// used once by the load after the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/viewer/ViewerFixture.h"
#include "viewer/OpenAtHit.h"

namespace {

// Each row pairs the arguments with the request they should give. A name without an extension
// gains .TXT, and one that has an extension keeps it as typed. The number must be whole and from 1
// to 32767, so 32768 and 12x are both refused. A name carrying a path or drive is refused too.
TEST(OpenAtHit, CommandLinesGiveTheirRequestOrTheirReason) {
  struct Case {
    std::vector<std::string_view> args;
    bool accepted;
    std::string file;
    int message;
    // Words are expected in upper case with blank ones dropped: "modem", " ", "init" gives two.
    // The two UTF-8 bytes of é become the single byte 82h.
    std::vector<std::string> words;
  } cases[] = {
      {{"(05)0", "12"}, true, "(05)0.TXT", 12, {}},
      {{"(05)0.txt", "1", "modem", " ", "init"}, true, "(05)0.txt", 1, {"MODEM", "INIT"}},
      {{"$current.txt", "32767", "jos\xc3\xa9"}, true, "$current.txt", 32767, {"JOS\x82"}},
      {{"MAIL", "3"}, true, "MAIL.TXT", 3, {}},
      {{"(05)0"}, false, "", 0, {}},
      {{"(05)0", "0"}, false, "", 0, {}},
      {{"(05)0", "32768"}, false, "", 0, {}},
      {{"(05)0", "12x"}, false, "", 0, {}},
      {{"(05)0", "-1"}, false, "", 0, {}},
      {{"zekdat/(05)0", "1"}, false, "", 0, {}},
      {{"..\\MAIL.TXT", "1"}, false, "", 0, {}},
      {{"C:MAIL.TXT", "1"}, false, "", 0, {}},
      {{"", "1"}, false, "", 0, {}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto request = viewer::ParseOpenRequest(c.args, error);
    const std::string name = c.args.empty() ? "" : std::string(c.args[0]);
    ASSERT_EQ(request.has_value(), c.accepted) << name;
    // A reason is given exactly when the request is refused, so an accepted line must leave the
    // string empty.
    EXPECT_EQ(error.empty(), c.accepted) << name;
    // Refused rows end here, so their file, message and words are placeholders that nothing
    // compares.
    if (!request) continue;
    EXPECT_EQ(request->file, c.file);
    EXPECT_EQ(request->message, c.message);
    EXPECT_EQ(request->words, c.words);
  }
  // The capture file keeps its bare name, while a conference file gets the data directory in
  // front.
  EXPECT_EQ(viewer::RequestedFilePath({"(05)0.TXT", 1, {}}), "zekdat\\(05)0.TXT");
  EXPECT_EQ(viewer::RequestedFilePath({"$current.txt", 1, {}}), "$current.txt");
}

// Taking the request sets the file and directory before the load; opening the loaded file then
// picks the message and uses the request up.
TEST(OpenAtHit, TheLoadAfterTheStartShowsTheMessageOnce) {
  viewer::Session session;
  session.state.ProgramDir = "C:\\ZEK\\";
  session.state.DataDir = "C:\\ZEK\\Zekdat\\";
  session.openAtStart = viewer::OpenRequest{"(05)0.TXT", 40, {"MODEM", "INIT"}};
  ASSERT_TRUE(viewer::TakeOpenRequest(session));
  EXPECT_EQ(session.state.CurrentFile, "(05)0.TXT");
  EXPECT_EQ(session.state.FileDir, "C:\\ZEK\\Zekdat\\");
  EXPECT_TRUE(session.state.DirectLoad);

  // Stands in for the load. States are indexed from 1, so 30 messages need 31 entries, and the
  // requested 40 is held to 30.
  session.index.MessageCount = 30;
  session.index.MsgState.assign(31, viewer::MsgStateValue::Nothing);
  EXPECT_EQ(viewer::OpenLoadedFile(session), viewer::Next::ReopenKeep);
  EXPECT_EQ(session.current.CurrentMsg, 30) << "a number past the end shows the last";
  EXPECT_EQ(session.viewer.SearchWord, "MODEM");
  EXPECT_EQ(session.viewer.StartWords, (std::vector<std::string>{"MODEM", "INIT"}));
  EXPECT_EQ(session.index.MsgState[30], viewer::MsgStateValue::SearchHit);
  EXPECT_EQ(session.viewer.FirstHit, 30);
  EXPECT_FALSE(session.openAtStart) << "used up";
  // With the request gone, the same call falls back to opening at the first message.
  EXPECT_EQ(viewer::OpenLoadedFile(session), viewer::Next::ReopenFirst);
  EXPECT_FALSE(viewer::TakeOpenRequest(session));

  // Reusing the session shows that DirectLoad, true from the conference file, is set back for the
  // capture file.
  session.openAtStart = viewer::OpenRequest{"$current.txt", 1, {}};
  ASSERT_TRUE(viewer::TakeOpenRequest(session));
  EXPECT_EQ(session.state.FileDir, "C:\\ZEK\\");
  EXPECT_FALSE(session.state.DirectLoad);
}

class OpenAtHitScreen : public viewer_test::ViewerTest {};

// Every word of the command line is lit up while the first is the search word; a search
// for another word lights only that one.
TEST_F(OpenAtHitScreen, EveryWordIsLitUntilAnotherSearch) {
  const std::uint8_t green = console::MakeAttr(2, 0);
  const std::uint8_t plain = console::MakeAttr(7, 1);
  Load(viewer_test::MessageFile({8, 8}));
  session_.openAtStart = viewer::OpenRequest{"MAIL.TXT", 2, {"M2 LINE 3", "LINE 5"}};
  // Load has already put the file in place, so the request goes straight to this step without
  // being taken first.
  ASSERT_EQ(viewer::OpenLoadedFile(session_), viewer::Next::ReopenKeep);
  Run({}, viewer::Next::ReopenKeep);
  EXPECT_EQ(viewer_test::RowStart(1, 20), " message# 2 of 2    ");
  EXPECT_EQ(viewer_test::AttrAt(4, 1), green) << "m2 line 3";
  EXPECT_EQ(viewer_test::AttrAt(5, 1), plain) << "m2 line 4";
  EXPECT_EQ(viewer_test::AttrAt(6, 1), green) << "m2 line 5";

  // Only the search word changes. StartWords is left alone, so rows 4 and 6 turning plain shows
  // that its words stop counting once the search word is another.
  session_.viewer.SearchWord = "LINE 4";
  session_.viewer.LineCursor = 0;  // the message shown again from its first line
  session_.viewer.PageRow = 0;
  Run({}, viewer::Next::ReopenKeep);
  EXPECT_EQ(viewer_test::AttrAt(4, 1), plain);
  EXPECT_EQ(viewer_test::AttrAt(5, 1), green);
  EXPECT_EQ(viewer_test::AttrAt(6, 1), plain);
}

}  // namespace
