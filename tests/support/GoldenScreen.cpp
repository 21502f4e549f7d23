// Golden screens: their file form, the comparison and the rewrite; see GoldenScreen.h.
#include "tests/support/GoldenScreen.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "tests/support/HostFiles.h"
#include "tests/support/ScreenRows.h"

namespace zek_test {
namespace {

// Turns an area of a screen model into text, with the characters, a letter for each cell's
// attribute and a legend, and compares it with the golden file of the running test.
// MatchesGoldenScreen forms the path from the test's names; MatchesGoldenFile reads the old text,
// has GoldenScreenText build the new one, and then rewrites the file or reports a line diff. The
// old text serves twice: as the expected value and, through LegendOf, as the source of letters, so
// an attribute keeps its letter where it can.
constexpr std::string_view kLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kLegendHeading = "legend";

constexpr std::array<std::string_view, 16> kColourNames = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white"};

// getline drops the line ends, so a text gives the same lines with or without a newline at its
// end.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Only capitals count as hex letters, the form Hex writes; -1 marks any other character.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The letters a golden text's legend gives attributes ("a 1F white on blue").
std::map<std::uint8_t, char> LegendOf(std::string_view text) {
  std::map<std::uint8_t, char> letters;
  bool inLegend = false;
  // Nothing before the heading is read, and a screen row cannot pass for the heading because rows
  // are framed by bars. The line "a 1F white on blue" gives attribute 1 * 16 + 15 = 31 the letter
  // a; the colour names are not read. An empty text gives an empty map.
  for (const std::string& line : Lines(text)) {
    if (line == kLegendHeading) {
      inLegend = true;
    } else if (inLegend && line.size() >= 4 && line[1] == ' ' && HexValue(line[2]) >= 0 &&
               HexValue(line[3]) >= 0) {
      letters[static_cast<std::uint8_t>(HexValue(line[2]) * 16 + HexValue(line[3]))] = line[0];
    }
  }
  return letters;
}

std::string AttrName(std::uint8_t attr) {
  // The low four bits are the foreground, the next three the background and the top bit is
  // blinking: 9F gives 15, 1 and the top bit, "white on blue, blinking".
  std::string name =
      std::string(kColourNames[attr & 15]) + " on " + std::string(kColourNames[(attr >> 4) & 7]);
  if (attr & 128) name += ", blinking";
  return name;
}

std::string Hex(std::uint8_t value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  return {kDigits[value >> 4], kDigits[value & 15]};
}

bool UpdateRequested() {
  const char* update = std::getenv("ZEK_UPDATE_GOLDEN");
  return update != nullptr && std::string_view(update) == "1";
}

// The golden file's lines, the differing ones as expected (-) and actual (+).
std::string LineDiff(std::string_view expected, std::string_view actual) {
  const std::vector<std::string> want = Lines(expected);
  const std::vector<std::string> got = Lines(actual);
  std::string diff;
  // Lines are compared by position and not realigned, so one line added near the top can mark
  // those after it as different too.
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const bool hasWant = i < want.size();
    const bool hasGot = i < got.size();
    if (hasWant && hasGot && want[i] == got[i]) {
      diff += "  " + want[i] + "\n";
      continue;
    }
    if (hasWant) diff += "- " + want[i] + "\n";
    if (hasGot) diff += "+ " + got[i] + "\n";
  }
  return diff;
}

// Rows and columns count from 1, and both ends belong to the area. The order checks also refuse a
// reversed area, over which the loops would run not even once.
bool InsideTheScreen(ScreenArea area) {
  return 1 <= area.top && area.top <= area.bottom && area.bottom <= term::kRows && 1 <= area.left &&
         area.left <= area.right && area.right <= term::kCols;
}

std::size_t AttrCount(const term::ScreenModel& model, ScreenArea area) {
  std::set<std::uint8_t> attrs;
  for (int row = area.top; row <= area.bottom; ++row)
    for (int col = area.left; col <= area.right; ++col) attrs.insert(CellOf(model, row, col).attr);
  return attrs.size();
}

}  // namespace

std::string GoldenScreenText(const term::ScreenModel& model, ScreenArea area,
                             std::string_view previous) {
  std::map<std::uint8_t, char> kept = LegendOf(previous);
  std::map<std::uint8_t, char> letters;
  std::string used;
  // Letters of the earlier form first, so a rewrite changes only what changed.
  for (int row = area.top; row <= area.bottom; ++row)
    for (int col = area.left; col <= area.right; ++col) {
      const std::uint8_t attr = CellOf(model, row, col).attr;
      const auto found = kept.find(attr);
      // A letter is handed out once. If a legend gives two attributes the same letter, the first
      // one met on the screen keeps it and the other gets a free letter below. The test also skips
      // further cells of an attribute already placed.
      if (found != kept.end() && used.find(found->second) == std::string::npos) {
        letters.emplace(attr, found->second);
        used += found->second;
      }
    }
  for (int row = area.top; row <= area.bottom; ++row)
    for (int col = area.left; col <= area.right; ++col) {
      const std::uint8_t attr = CellOf(model, row, col).attr;
      if (letters.count(attr) != 0) continue;
      // Takes the first letter not yet used: with a and c gone, b comes next. The question mark is
      // left for a 63rd attribute, which MatchesGoldenFile refuses beforehand but a direct caller
      // can reach.
      const std::size_t free = kLetters.find_first_not_of(used);
      const char letter = free == std::string_view::npos ? '?' : kLetters[free];
      letters.emplace(attr, letter);
      used += letter;
    }

  std::string text = "rows " + std::to_string(area.top) + "-" + std::to_string(area.bottom) +
                     ", columns " + std::to_string(area.left) + "-" + std::to_string(area.right) +
                     "\ntext\n";
  for (int row = area.top; row <= area.bottom; ++row) {
    text += '|';
    for (int col = area.left; col <= area.right; ++col) {
      text += Glyph(CellOf(model, row, col).ch);
    }
    text += "|\n";
  }
  text += "attributes\n";
  for (int row = area.top; row <= area.bottom; ++row) {
    text += '|';
    for (int col = area.left; col <= area.right; ++col)
      text += letters[CellOf(model, row, col).attr];
    text += "|\n";
  }
  text += std::string(kLegendHeading) + "\n";
  // Turned round so that the legend is sorted by letter: digits, then capitals, then small
  // letters. If attributes share the question mark, emplace keeps only the first of them.
  std::map<char, std::uint8_t> byLetter;
  for (const auto& [attr, letter] : letters) byLetter.emplace(letter, attr);
  for (const auto& [letter, attr] : byLetter)
    text += std::string(1, letter) + " " + Hex(attr) + " " + AttrName(attr) + "\n";
  return text;
}

::testing::AssertionResult MatchesGoldenFile(const term::ScreenModel& model, ScreenArea area,
                                             const std::filesystem::path& path) {
  if (!InsideTheScreen(area))
    return ::testing::AssertionFailure() << "the area lies off the screen";
  // Beyond 62 attributes letters would no longer tell them apart, and different screens could give
  // the same text.
  if (AttrCount(model, area) > kLetters.size()) {
    return ::testing::AssertionFailure()
           << "the area holds more attributes than the legend has letters: choose a smaller one";
  }
  const bool exists = std::filesystem::exists(path);
  const std::string expected = exists ? ReadHostFile(path) : "";
  const std::string actual = GoldenScreenText(model, area, expected);
  // In this mode the check succeeds whatever the screen shows, so it proves nothing about the
  // screen. A file whose text is unchanged is not written again.
  if (UpdateRequested()) {
    if (actual != expected) {
      std::filesystem::create_directories(path.parent_path());
      WriteHostFile(path, actual);
    }
    return ::testing::AssertionSuccess();
  }
  // A missing file has been read as an empty text, so it is reported here, with the whole screen,
  // before the comparison.
  if (!exists) {
    return ::testing::AssertionFailure()
           << "no golden screen " << path << " (ZEK_UPDATE_GOLDEN=1 writes it):\n"
           << actual;
  }
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the screen differs from " << path << " (ZEK_UPDATE_GOLDEN=1 rewrites it):\n"
         << LineDiff(expected, actual);
}

::testing::AssertionResult MatchesGoldenScreen(const term::ScreenModel& model, ScreenArea area,
                                               std::string_view label) {
  // There is a current test only while one is running; outside it the pointer is null, so this
  // must be called from within a test.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test->name();
  // The label keeps several screens of one test apart: test Paging with label end uses
  // Paging.end.txt in the folder of its suite.
  if (!label.empty()) name += "." + std::string(label);
  return MatchesGoldenFile(
      model, area,
      std::filesystem::path(ZEK_GOLDEN_DIR) / test->test_suite_name() / (name + ".txt"));
}

}  // namespace zek_test
