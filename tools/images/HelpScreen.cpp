// The help screen: the message viewer's keys in two framed columns, each key in
// yellow with its action beside it, grouped the way a reader uses them.
#include <string_view>

#include "tools/images/ShippedScreens.h"
#include "tools/images/TextCanvas.h"

namespace images {

namespace {

enum class LineKind { kBlank, kHeading, kKeys, kNote, kColourLegend };

// One line of a column. For kKeys, keys holds the names of keys doing the same
// thing, separated by '/'.
struct HelpLine {
  // The default kind lets an empty initialiser stand for a blank line, which Blank() relies on.
  LineKind kind = LineKind::kBlank;
  std::string_view keys;
  std::string_view text;
};

constexpr HelpLine Blank() {
  return {};
}
constexpr HelpLine Heading(std::string_view text) {
  return {LineKind::kHeading, {}, text};
}
constexpr HelpLine Keys(std::string_view keys, std::string_view action) {
  return {LineKind::kKeys, keys, action};
}
constexpr HelpLine Note(std::string_view text) {
  return {LineKind::kNote, {}, text};
}
constexpr HelpLine ColourLegend() {
  return {LineKind::kColourLegend, {}, {}};
}

// An entry's position in the array sets its screen row: entry 0 goes to row 3 and entry 19 to row
// 22. The 20 entries fill the column, so a line can only be added by taking another out.
constexpr HelpLine kLeftColumn[] = {
    Heading("Reading a message"),
    Keys("Space/PgDn", "Page down"),
    Keys("PgUp", "Page up"),
    Keys("Up", "Back one line"),
    Keys("Down", "On one line"),
    Keys("Home", "First page"),
    Keys("End", "Last page"),
    Blank(),
    Heading("Moving between messages"),
    Keys("Right/+", "Next message"),
    Keys("Left/-", "Previous message"),
    Keys("Enter", "Next, without notice"),
    Keys("Ins", "First message"),
    Keys("Del", "Last message"),
    Keys("G", "Go to message number"),
    Blank(),
    Note("Viewing Marked or Searched on:"),
    Note("Left and Right step between them."),
    Note("Messages tagged (X): only X, Alt+X,"),
    Note("Esc and moving keys but Space work."),
};

// This column is also full at 20 entries. Actions start at column 56 and have 24 columns before
// the right frame, which "Viewing Searched on/off" nearly uses up with 23.
constexpr HelpLine kRightColumn[] = {
    Heading("Marking and searching"),
    Keys("M", "Mark or unmark message"),
    Keys("Alt+M", "Viewing Marked on/off"),
    Keys("S", "Search the messages"),
    Keys("Alt+S", "Viewing Searched on/off"),
    Keys("L", "Latest search word"),
    Blank(),
    Heading("Output, files and more"),
    Keys("P", "Print menu"),
    Keys("W", "Save to disk menu"),
    Keys("X", "Tag/untag for merging"),
    Keys("Alt+X", "Print tagged as one"),
    Keys("F", "Load, parse, zip files"),
    Keys("A", "Show as ANSI art"),
    Keys("O", "List the conferences"),
    Keys("D", "DOS shell (type EXIT)"),
    Keys("H", "This help screen"),
    Keys("Esc", "End the session"),
    Blank(),
    ColourLegend(),
};

constexpr int kFirstLineRow = 3;
constexpr int kLastLineRow = 22;
constexpr int kDividerCol = 41;
constexpr int kKeyWidth = 13;  // "Space/PgDn" and three blanks

// The frame, title, heading, key, text and note colours share background 1 with the blank screen,
// so text leaves no patches. Only the prompt bar and the clock slot stand out.
constexpr std::uint8_t kFrame = Attr(11, 1);
constexpr std::uint8_t kTitle = Attr(15, 1);
constexpr std::uint8_t kHeading = Attr(11, 1);
constexpr std::uint8_t kKey = Attr(14, 1);
constexpr std::uint8_t kText = Attr(7, 1);
constexpr std::uint8_t kNote = Attr(3, 1);
constexpr std::uint8_t kPrompt = Attr(0, 3);

// The viewer's clock keeps running over the help (row 1, columns 73-79, black on
// green), so the frame leaves it a slot instead of having its corner written over.
constexpr int kClockFirstCol = 73;
// The slot stops one column short of the frame's right corner, which therefore stays whole.
constexpr int kClockLastCol = 79;
constexpr std::uint8_t kClock = Attr(0, 2);

// The key names in yellow, joined by a slash in the text colour.
void PutKeys(TextScreen& screen, int row, int col, std::string_view keys) {
  // For "Space/PgDn" at column 4, "Space" is drawn at 4, the slash at 9 and "PgDn" at 10. Since
  // '/' always separates, a key of that name could not be listed.
  for (;;) {
    const std::size_t slash = keys.find('/');
    // Without a slash, find returns npos and substr takes all that remains, so the last or only
    // name is drawn before the return below.
    const std::string_view name = keys.substr(0, slash);
    PutText(screen, row, col, name, kKey);
    if (slash == std::string_view::npos) return;
    col += static_cast<int>(name.size());
    PutGlyph(screen, row, col++, '/', kText);
    keys.remove_prefix(slash + 1);
  }
}

// The message text colours of the viewer, each word shown in its own colour.
void PutColourLegend(TextScreen& screen, int row, int col) {
  struct Sample {
    std::string_view word;
    std::uint8_t attr;
  };
  // The first sample is the label of the legend, drawn in the ordinary text colour.
  constexpr Sample kSamples[] = {{"Text:", kText},
                                 {"plain", Attr(7, 1)},
                                 {"marked", Attr(0, 1)},
                                 {"tagged", Attr(12, 1)},
                                 {"found line", Attr(2, 0)}};
  for (const Sample& sample : kSamples) {
    PutText(screen, row, col, sample.word, sample.attr);
    // One blank column follows each word. Starting at column 43, the last sample covers columns 69
    // to 78 and so just clears the right frame.
    col += static_cast<int>(sample.word.size()) + 1;
  }
}

template <std::size_t N>
void PutColumn(TextScreen& screen, int col, const HelpLine (&lines)[N]) {
  // Rows 3 to 22 hold 20 lines; a longer array fails to compile instead of running over the rule
  // at row 23.
  static_assert(N <= kLastLineRow - kFirstLineRow + 1, "help column longer than the screen");
  int row = kFirstLineRow;
  for (const HelpLine& line : lines) {
    switch (line.kind) {
      case LineKind::kBlank:
        break;
      case LineKind::kHeading:
        PutText(screen, row, col, line.text, kHeading);
        break;
      case LineKind::kKeys:
        PutKeys(screen, row, col, line.keys);
        // The offset is fixed, not taken from the length of the keys, so the actions line up: at
        // column 17 on the left and 56 on the right.
        PutText(screen, row, col + kKeyWidth, line.text, kText);
        break;
      case LineKind::kNote:
        PutText(screen, row, col, line.text, kNote);
        break;
      case LineKind::kColourLegend:
        PutColourLegend(screen, row, col);
        break;
    }
    // The row advances for every kind, which is all a blank line needs to leave its gap.
    ++row;
  }
}

void DrawFrame(TextScreen& screen) {
  // The box comes first because the junctions, the slot's end piece and the clock cells below
  // replace parts of its border.
  DrawBox(screen, 1, 1, term::kRows, term::kCols, kDoubleBox, kFrame);
  FillCells(screen, kFirstLineRow, kDividerCol, kLastLineRow, kDividerCol, glyph::kSingleVertical,
            kFrame);
  FillCells(screen, 23, 2, 23, term::kCols - 1, glyph::kSingleHorizontal, kFrame);
  PutGlyph(screen, 23, 1, glyph::kDoubleRightSingle, kFrame);
  PutGlyph(screen, 23, term::kCols, glyph::kDoubleLeftSingle, kFrame);
  // The divider ends at row 22, and this junction ties it to the rule beneath.
  PutGlyph(screen, 23, kDividerCol, glyph::kSingleUp, kFrame);
  PutGlyph(screen, 1, kClockFirstCol - 1, glyph::kDoubleLeftEnd, kFrame);
  FillCells(screen, 1, kClockFirstCol, 1, kClockLastCol, ' ', kClock);
}

}  // namespace

TextScreen DrawHelpScreen() {
  TextScreen screen = BlankScreen(kText);
  DrawFrame(screen);
  PutCentred(screen, 2, 2, term::kCols - 1, "ZEKVIEW  -  the keys of the message viewer", kTitle);
  PutColumn(screen, 4, kLeftColumn);
  PutColumn(screen, kDividerCol + 2, kRightColumn);
  // The bar is filled across its full width before the prompt is centred on it; the other order
  // would wipe out the text.
  FillCells(screen, 24, 2, 24, term::kCols - 1, ' ', kPrompt);
  PutCentred(screen, 24, 2, term::kCols - 1, "Press any key to return", kPrompt);
  return screen;
}

}  // namespace images
