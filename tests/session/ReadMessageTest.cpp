// ReadMessage over a loaded file: the message number stays in range, MsgFile is
// opened when needed, and a file cut short under a loaded index faults instead of
// showing a message half read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/LoadIndex.h"
#include "session/ReadIndex.h"
#include "session/ReadMessage.h"
#include "tests/session/SessionFixture.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kThreeMessages =
    kSep + "\r\nFirst\r\n" + kSep + "\r\nSecond\r\nmore\r\n" + kSep + "\r\nThird\r\n";

class ReadMessageTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    UseFile("MAIL.TXT", kThreeMessages);
    ASSERT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::Scanned);
  }
  // The lines ReadMessage left, without the unused element 0.
  Lines Shown() const {
    return {session_.current.MsgLines.begin() + 1, session_.current.MsgLines.end()};
  }
};

TEST_F(ReadMessageTest, MessageNumberIsKeptWithinTheFile) {
  session_.current.CurrentMsg = 0;
  viewer::ReadMessage(session_);
  EXPECT_EQ(session_.current.CurrentMsg, 1);
  EXPECT_EQ(Shown(), (Lines{kSep, "First"}));
  session_.current.CurrentMsg = 9;
  viewer::ReadMessage(session_);
  EXPECT_EQ(session_.current.CurrentMsg, 3);
  EXPECT_EQ(Shown(), (Lines{kSep, "Third"}));
  EXPECT_EQ(session_.current.LineCount, 2);
}

TEST_F(ReadMessageTest, ReopenFirstAndReopenKeepOpenTheFileAnew) {
  session_.current.CurrentMsg = 2;
  EXPECT_EQ(viewer::ReopenKeep(session_), viewer::AfterRead::ShowMessage);
  EXPECT_TRUE(session_.current.MsgFile.IsOpen());
  EXPECT_EQ(Shown(), (Lines{kSep, "Second", "more"}));
  EXPECT_EQ(viewer::ReopenFirst(session_), viewer::AfterRead::ShowMessage);
  EXPECT_EQ(session_.current.CurrentMsg, 1);
  EXPECT_EQ(Shown(), (Lines{kSep, "First"}));

  // The viewer closes every file before some jumps; a read after that opens it again.
  session_.current.MsgFile.Close();
  session_.current.CurrentMsg = 3;
  viewer::ReadMessage(session_);
  EXPECT_EQ(Shown(), (Lines{kSep, "Third"}));
}

TEST_F(ReadMessageTest, FileCutShortUnderItsIndexFaults) {
  tree_.Write("MAIL.TXT", kThreeMessages.substr(0, kThreeMessages.size() - 7));
  session_.current.CurrentMsg = 3;
  try {
    (void)viewer::ReopenKeep(session_);
    ADD_FAILURE() << "no fault";
  } catch (const dosfs::DosFault& fault) {
    EXPECT_EQ(fault.code(), viewer::kIndexMismatch);
  }
  EXPECT_EQ(session_.current.LineCount, 0);
}

TEST_F(ReadMessageTest, LoadStartsWithNoMarksAndNoMessageRead) {
  session_.index.MsgState[2] = viewer::MsgStateValue::Marked;
  session_.current.CurrentMsg = 3;
  viewer::ReadMessage(session_);
  ASSERT_EQ(viewer::LoadIndex(session_), viewer::IndexSource::StampFound);
  EXPECT_EQ(session_.index.MsgState, std::vector<viewer::MsgStateValue>(4));
  EXPECT_FALSE(session_.current.MsgFile.IsOpen());
  EXPECT_EQ(session_.current.LineCount, 0);
}

}  // namespace
