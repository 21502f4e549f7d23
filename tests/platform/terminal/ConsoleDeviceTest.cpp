// Console-device bytes as the terminal gets them, and the tick rate setting.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/ConsoleDevice.h"
#include "platform/terminal/TickRate.h"

namespace {

// The bytes of one write from the screen's home.
std::string Sent(std::string_view bytes, int left = 0, std::string_view statusLine = {}) {
  term::ConsoleDeviceColumn column;
  return term::ConsoleDeviceText(bytes, column, left, statusLine);
}

TEST(ConsoleDevice, Cp437AsUtf8WithCsiSequencesPassed) {
  const struct {
    const char* name;
    std::string bytes;
    std::string sent;
  } cases[] = {
      {"colour sequence", "\x1b[1;31mRED\x1b[0m\r\n", "\x1b[1;31mRED\x1b[0m\r\n"},
      {"cursor moves", "\x1b[10;5H*\x1b[s\x1b[u\x1b[K", "\x1b[10;5H*\x1b[s\x1b[u\x1b[K"},
      {"the erase keeps to the rows above the status line", "\x1b[2J*",
       "\x1b[1;1H\x1b[24M\x1b[1;1H*"},
      {"box glyphs", "\xc9\xcd\xbb", "╔═╗"},
      {"accents", "\x82t\x82", "été"},
      {"console controls", "a\tb\x07\x08", "a\tb\x07\x08"},
      {"other controls as glyphs", "\x01\x1a", "☺→"},
      {"Esc without CSI is shown", "\x1b]0;title\x07", "←]0;title\x07"},
      {"CSI cut off at the end", "x\x1b[12", "x←[12"},
      {"CSI broken by a control", "\x1b[1\r", "←[1\r"},
      {"NUL as blank", std::string("a\0b", 3), "a b"},
      // only drawing sequences reach the terminal: nothing a message holds may change
      // its modes, ask it for reports, or wipe its history
      {"modes are not changed", "a\x1b[?1000h\x1b[?7l\x1b[4hb", "ab"},
      {"keyboard protocol is not changed", "\x1b[>4;2m\x1b[>1u\x1b[=1u", ""},
      {"no reports asked for", "\x1b[6n\x1b[c\x1b[21t", ""},
      {"scroll region and window size stay", "\x1b[2;10r\x1b[8;50;132t", ""},
      {"history is not erased", "\x1b[3J\x1b[2J", "\x1b[1;1H\x1b[24M\x1b[1;1H"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sent(c.bytes), c.sent) << c.name;
}

// On a terminal wider than the screen, the screen stands `left` columns in: positions
// and line starts are moved by as much, columns past 80 stay at 80, rows stay.
TEST(ConsoleDevice, AScreenStandingInFromTheEdge) {
  const struct {
    const char* name;
    std::string bytes;
    std::string sent;
  } cases[] = {
      {"position", "\x1b[3;5H*\x1b[7f", "\x1b[3;15H*\x1b[7;11H"},
      {"column past the screen", "\x1b[1;200H", "\x1b[1;90H"},
      {"line start", "a\r\nb", "a\r\x1b[10C\nb"},
      {"erase", "\x1b[2J", "\x1b[1;11H\x1b[24M\x1b[1;11H"},
      {"sideways moves become columns", "\x1b[2C\x1b[1A\x1b[31m", "\x1b[13G\x1b[1A\x1b[31m"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sent(c.bytes, 10), c.sent) << c.name;
}

// Text past column 80 goes on in the next row and moves stop at the screen's edges, as
// on an 80-column terminal, where a wider one would let both run into its border; the
// column is kept from one write to the next.
TEST(ConsoleDevice, TheColumnKeepsToTheScreen) {
  const std::string x80(80, 'x');
  const struct {
    const char* name;
    std::vector<std::string> writes;
    std::string sent;
  } cases[] = {
      {"text past column 80 wraps", {x80 + "y"}, x80 + "\r\x1b[10C\ny"},
      {"the wrap waits for the next write", {x80, "y"}, x80 + "\r\x1b[10C\ny"},
      {"a line end at column 80 adds no row", {x80 + "\r\ny"}, x80 + "\r\x1b[10C\ny"},
      {"a move right stops at column 80", {"ab\x1b[200C*"}, "ab\x1b[90G*"},
      {"a move left stops at column 1", {"abc\x1b[255D*"}, "abc\x1b[11G*"},
      {"a move right from a pending wrap stays", {x80 + "\x1b[5C"}, x80 + "\x1b[90G"},
      {"tabs stop every 8 columns of the screen", {"ab\t*"}, "ab\x1b[19G*"},
      {"the last tab stops at column 80",
       {std::string(75, 'x') + "\t*"},
       std::string(75, 'x') + "\x1b[90G*"},
      {"backspace stops at column 1", {"\b\b*"}, "*"},
      {"a restored cursor comes back to its column",
       {"abc\x1b[s" + std::string(77, 'x') + "\x1b[u", "\x1b[3C*"},
       "abc\x1b[s" + std::string(77, 'x') + "\x1b[u\x1b[17G*"},
      {"a position sets the column", {"\x1b[2;78H\x1b[9C*"}, "\x1b[2;88H\x1b[90G*"},
  };
  for (const auto& c : cases) {
    term::ConsoleDeviceColumn column;
    std::string sent;
    for (const std::string& write : c.writes) sent += term::ConsoleDeviceText(write, column, 10);
    EXPECT_EQ(sent, c.sent) << c.name;
  }
  // On the terminal's own edge the plain tab is its own.
  EXPECT_EQ(Sent("ab\t*"), "ab\t*");
}

// An erase to the end of the screen would blank the status line below the console
// device's rows: the status line is drawn again after it, and only after it.
TEST(ConsoleDevice, TheStatusLineComesBackAfterAnEraseToTheEnd) {
  const std::string status = "<status>";
  const struct {
    const char* bytes;
    std::string sent;
  } cases[] = {
      {"a\x1b[Jb", "a\x1b[J<status>b"},
      {"\x1b[0J", "\x1b[0J<status>"},
      {"\x1b[1J", "\x1b[1J"},
      {"\x1b[2J", "\x1b[1;1H\x1b[24M\x1b[1;1H"},
      {"\x1b[K\x1b[5;1H", "\x1b[K\x1b[5;1H"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sent(c.bytes, 0, status), c.sent) << c.bytes + 1;
}

// The status line is drawn at row 25 of the screen where it stands on the terminal, in
// the looks the backend gives its cells, between a save and a restore of the cursor.
TEST(ConsoleDevice, StatusLineTextDrawsRow25InItsLooks) {
  term::TermFrame frame{};
  const int row25 = (term::kRows - 1) * term::kCols;
  frame[row25] = {U'Z', 15, 1, false};  // bright white on blue
  frame[row25 + 1] = {U'\u2591', 15, 1, false};
  const std::string save = "\x1b\x37";  // and "\x1b\x38" restores
  const std::string rest = std::string(term::kCols - 2, ' ') + "\x1b\x38";
  EXPECT_EQ(term::StatusLineText(frame, 3, 10, {true, true, true}),
            save + "\x1b[?6l\x1b[28;11H\x1b[0;97;44mZ░\x1b[0;37;40m" + rest);
  EXPECT_EQ(term::StatusLineText(frame, 0, 0, {true, false, true}),
            save + "\x1b[?6l\x1b[25;1H\x1b[0;1;37;44mZ░\x1b[0;37;40m" + rest);
  EXPECT_EQ(term::StatusLineText(frame, 0, 0, {false, false, false}),
            save + "\x1b[?6l\x1b[25;1H\x1b[0;1;7mZ░\x1b[0m" + rest);
}

// Above a tick a microsecond the tick count of a long run would not fit 64 bits.
TEST(TickRate, PositiveNumbersOnly) {
  const struct {
    const char* text;
    double rate;
  } cases[] = {{nullptr, 18.2}, {"", 18.2},      {"200", 200},  {"0.5", 0.5},      {"18.2", 18.2},
               {"0", 18.2},     {"-3", 18.2},    {"abc", 18.2}, {"12x", 18.2},     {"inf", 18.2},
               {"nan", 18.2},   {"1e999", 18.2}, {"1e6", 1e6},  {"1000001", 18.2}, {"1e300", 18.2}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(term::TickRateFrom(c.text), c.rate) << (c.text ? c.text : "(unset)");
}

}  // namespace
