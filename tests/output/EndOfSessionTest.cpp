// The end question, the farewell and "online.dat" afterwards.
#include <gtest/gtest.h>

#include "common/console/Keys.h"
#include "output/end/EndOfSession.h"
#include "tests/support/GoldenScreen.h"
#include "tests/viewer/SessionRun.h"

namespace output_test {
using namespace viewer_test;
namespace {

using namespace console::keys;
using viewer::Next;

// Each test scripts its keys through Start, and a PollSnapshot made beforehand keeps what was
// shown during the call, because the question gives the screen back before it returns.
class EndOfSessionTest : public SessionRunTest {};

TEST_F(EndOfSessionTest, AnswerOtherThanYesShowsNoAndGivesTheScreenBack) {
  struct Case {
    const char* name;
    std::vector<TimedKey> keys;
  } cases[] = {
      {"n", {{Char('n')}, {kEnter}}},
      {"Esc", {{kEsc}}},
      {"another letter", {{Char('q')}, {kEnter}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.keys);
    PatternScreen();
    PollSnapshot shown;
    // It must start true, since with false EndQuestion goes straight to the farewell. Starting
    // there also lets the check below prove that a No clears the flag.
    bool forcedExit = true;
    const std::uint64_t before = console::TickCount();
    EXPECT_EQ(output::EndQuestion(session_, forcedExit), Next::WaitKey);
    EXPECT_FALSE(forcedExit);
    // The answer stays readable for at least 18 ticks before the screen is given back.
    EXPECT_GE(console::TickCount() - before, 18u);
    // Row 20 from column 15, 29 characters: the question with its name takes 17, " No." 4, two
    // blanks and "YES/NO" the rest.
    EXPECT_EQ(dialogs_test::RowBytes(shown.Screen(), 20, 15, 29), "Are you sure Ann? No.  YES/NO");
    EXPECT_EQ(console::Screen().cells, pattern_);
    EXPECT_EQ(console::CurrentForeground(), 7);
    EXPECT_EQ(console::CurrentBackground(), 1);
    // A No must not touch the file; the Yes path is what writes "NO" into it.
    EXPECT_FALSE(tree_.Has("start/online.dat"));
    // Closes the console so that the next case can Start with its own keys.
    console::End();
  }
}

TEST_F(EndOfSessionTest, TheQuestionAndItsNo) {
  Start({{Char('n')}, {kEnter}});
  PatternScreen();
  PollSnapshot shown;
  bool forcedExit = true;
  EXPECT_EQ(output::EndQuestion(session_, forcedExit), Next::WaitKey);
  EXPECT_TRUE(zek_test::MatchesGoldenScreen(shown.Screen(), {19, 13, 21, 67}));
}

TEST_F(EndOfSessionTest, YesEndsTheSessionWithTheFarewell) {
  // The file begins as YES, so the NO read back below proves that it was rewritten.
  tree_.Write("start/online.dat", "YES\r\n");
  Start({{Char('y')}, {kEnter}});
  PollSnapshot shown;
  bool forcedExit = true;
  EXPECT_EQ(output::EndQuestion(session_, forcedExit), Next::End);
  EXPECT_EQ(StartFile("online.dat"), "NO\r\n");
  // The last thing shown: the farewell picture (blank, as there is no zekview.pic).
  EXPECT_TRUE(shown.Screen().graphics);
  const std::string text = term::ScreenText(shown.Screen());
  EXPECT_NE(text.find(" See ya later Ann! :)"), std::string::npos) << text;
  EXPECT_NE(text.find(" Thanks for using ZEKVIEW!        ^"), std::string::npos) << text;
  EXPECT_NE(text.find("/ \\"), std::string::npos) << text;
  // The snapshot was in graphics mode, so this shows that the farewell switches back to text
  // before it returns.
  EXPECT_FALSE(console::InGraphicsMode());
}

TEST_F(EndOfSessionTest, WithoutForcedExitTheFarewellComesWithoutAQuestion) {
  Start();
  bool forcedExit = false;
  EXPECT_EQ(output::EndQuestion(session_, forcedExit), Next::End);
  // No key was read, so neither a question nor a pause stood before the farewell.
  EXPECT_EQ(console::KeysRead(), 0u);
  EXPECT_EQ(StartFile("online.dat"), "NO\r\n");
}

TEST_F(EndOfSessionTest, FarewellEndsEvenWhenOnlineDatCannotBeWritten) {
  tree_.MakeDir("start/online.dat");  // a folder in its place: every write fails
  Start();
  // The failed write comes back as false, not as a fault, and the farewell below still reaches
  // End.
  EXPECT_FALSE(output::NoteSessionEnded(session_.state));
  EXPECT_EQ(output::FarewellSequence(session_), Next::End);
}

TEST_F(EndOfSessionTest, FarewellShowsTheTitlePictureOfTheFileDirectory) {
  std::string memory(16384, '\0');
  // 0xc0 is binary 11000000: the top two bits make 3 and the rest of the memory stays zero, so
  // pixel 0 alone stands out.
  memory[0] = '\xc0';  // the first pixel in colour 3
  const std::string header{'\xfd', '\x00', '\xb8', '\x00', '\x00', '\x00', '\x40'};
  tree_.Write("start/zekdat/zekview.pic", header + memory);
  // The picture is looked for in FileDir, so this points it at the zekdat folder written to above.
  session_.state.FileDir = session_.state.DataDir;
  Start();
  PollSnapshot shown;
  EXPECT_EQ(output::FarewellSequence(session_), Next::End);
  EXPECT_EQ(shown.Screen().pixels[0], 3);
  EXPECT_EQ(shown.Screen().background, 0);
  EXPECT_EQ(shown.Screen().palette, 1);
}

}  // namespace
}  // namespace output_test
