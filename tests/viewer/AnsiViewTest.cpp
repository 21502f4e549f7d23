// The ANSI display: which lines reach the console device and how fast, the notice for
// a message without escapes, and the viewer screen coming back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/console/Clock.h"
#include "common/console/Keys.h"
#include "tests/support/HostFiles.h"
#include "tests/support/SharedFixtures.h"
#include "tests/viewer/SessionRun.h"
#include "viewer/ansi/AnsiView.h"

namespace {

using namespace viewer_test;
using viewer::Next;

const std::string kClear = "\x1b[2J\x1b[H";

class AnsiViewTest : public SessionRunTest {
 protected:
  // A message of the mail reader's header and the given body lines.
  void UseMessage(const std::vector<std::string>& body) {
    std::vector<std::string>& lines = session_.current.MsgLines;
    lines = {"",
             kSep,
             " BBS: Harbour",
             " Date: 12-24-93",
             " From: Ann",
             " Subj: art",
             std::string(37, ' ') + "Conf: (5) ART",
             std::string(75, '-')};
    lines.insert(lines.end(), body.begin(), body.end());
    session_.current.LineCount = static_cast<int>(lines.size()) - 1;
  }
  // The lines of a real ANSI picture, cut at its line ends.
  static std::vector<std::string> ArtLines() {
    const std::string art = zek_test::ReadHostFile(ZEK_ANSI_ART);
    std::vector<std::string> lines;
    std::string line;
    for (char c : art) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }
  // watch, when given, sees the screen while the display waits for its first key.
  Next Run(const std::vector<TimedKey>& keys, std::optional<ScreenAtKey>* watch = nullptr) {
    Start(keys);
    if (watch != nullptr) watch->emplace(1);
    PatternScreen();
    console::SetTextWindow(2, 24);
    const Next next = viewer::AnsiView(session_);
    EXPECT_EQ(console::Screen().cells, pattern_);
    EXPECT_TRUE(console::ClockRunning());
    EXPECT_TRUE(session_.viewer.ClockOn);
    return next;
  }
  // Only the lines with an escape go to the device, unchanged and with a line end; the
  // pause of 3 ticks follows every line, written or not.
  void ExpectEscapeLinesReachTheDevice(const std::vector<std::string>& art) {
    UseMessage(art);
    std::string expected = kClear;
    int withEscape = 0;
    for (const std::string& line : art) {
      if (line.find('\x1b') == std::string::npos) continue;
      expected += line + "\r\n";
      ++withEscape;
    }
    ASSERT_GT(withEscape, 2);
    ASSERT_LT(withEscape, static_cast<int>(art.size()));

    EXPECT_EQ(Run({{Char('q'), 1000}}), Next::WaitKey);

    EXPECT_EQ(record_.consoleDevice, expected);
    EXPECT_GE(console::TickCount(), 3u * static_cast<unsigned>(session_.current.LineCount));
    EXPECT_EQ(console::KeysRead(), 1u);
  }
};

// A small picture drawn here: colours, cursor moves and box glyphs, with plain lines
// between that stay off the device.
TEST_F(AnsiViewTest, EscapeLinesReachTheConsoleDevice) {
  ExpectEscapeLinesReachTheDevice({"\x1b[2J\x1b[1;1H\x1b[1;34m\xC9\xCD\xCD\xCD\xBB",
                                   "plain text between the art",
                                   "\x1b[1;34m\xBA\x1b[33m\xDB\x1b[3C\x1b[1;34m\xBA", "",
                                   "\x1b[1;34m\xC8\xCD\xCD\xCD\xBC\x1b[0m", "-- the artist"});
}

TEST_F(AnsiViewTest, EscapeLinesOfARealPictureReachTheConsoleDevice) {
  ZEK_SKIP_WITHOUT_SHARED_FIXTURE(ZEK_ANSI_ART);
  ExpectEscapeLinesReachTheDevice(ArtLines());
}

// Other keys do not stop the replay; "A" at the start speed drops the pauses.
TEST_F(AnsiViewTest, TheSpeedKeyDropsThePauses) {
  std::vector<std::string> body(40, "\x1b[1;31mred");
  UseMessage(body);

  // Replayed at 3 ticks a line, the 47 lines would still run at tick 54 and drop Enter.
  EXPECT_EQ(Run({{Char('x'), 1}, {Char('a'), 3}, {console::keys::kEnter, 50}}), Next::WaitKey);

  EXPECT_EQ(record_.consoleDevice.size(), kClear.size() + 40 * (body[0].size() + 2));
  EXPECT_LT(console::TickCount(), 3u * 47u);
  EXPECT_EQ(console::KeysRead(), 3u);
}

TEST(AnsiLinePause, ASteps3To0To4To3) {
  EXPECT_EQ(viewer::NextLinePause(3), 0);
  EXPECT_EQ(viewer::NextLinePause(0), 4);
  EXPECT_EQ(viewer::NextLinePause(4), 3);
}

// No escape anywhere: nothing reaches the device; the boxed notice waits for a key.
TEST_F(AnsiViewTest, AMessageWithoutEscapesGetsTheNotice) {
  UseMessage({"plain text", "more of it"});
  std::optional<ScreenAtKey> atKey;

  EXPECT_EQ(Run({{Char('q'), 5}}, &atKey), Next::WaitKey);

  EXPECT_EQ(record_.consoleDevice, "");
  const term::ScreenModel& shown = atKey->Screen();
  std::string row20;
  for (int col = 15; col <= 65; ++col)
    row20 += static_cast<char>(shown.cells[19 * 80 + col - 1].ch);
  EXPECT_EQ(row20, "\xB2\xB1\xB0There are no Ansi characters in this message.\xB0\xB1\xB2");
  EXPECT_EQ(shown.cells[19 * 80 + 17].attr, console::MakeAttr(4, 3));
  EXPECT_EQ(shown.cells[19 * 80 + 14].attr, console::MakeAttr(2, 0));
  EXPECT_EQ(shown.cells[0].attr, console::MakeAttr(8, 0));  // row 1 is cleared too
}

}  // namespace
