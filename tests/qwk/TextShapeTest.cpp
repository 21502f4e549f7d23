// The shaping of a packet's text: wrapped lines of at most 79 columns, flowed
// paragraphs joined with their quote depth, and nothing but blanks ever dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "qwk/TextShape.h"

namespace {

using Lines = std::vector<std::string>;

// The views borrow the strings of text, which outlive the call to ShapeText.
Lines Shaped(const Lines& text, bool flowed) {
  const std::vector<std::string_view> views(text.begin(), text.end());
  capture::CapturedMessage shaped;
  qwk::ShapeText(views, flowed, shaped);
  return capture::LinesOf(shaped);
}

// The non-blank characters in order; with quotes, without each line's quote marks.
std::string NonBlanks(const Lines& lines, bool withoutQuotes = false) {
  std::string kept;
  for (const std::string& line : lines) {
    // Only the unbroken run of marks at the start of the line is skipped: ">> two" is read from
    // index 2. For a line of marks alone the search gives npos, which min turns into the line's
    // length, so substr yields nothing instead of throwing.
    const std::size_t from = withoutQuotes ? std::min(line.find_first_not_of('>'), line.size()) : 0;
    for (const char ch : line.substr(from))
      if (ch != ' ' && ch != '\t') kept += ch;
  }
  return kept;
}

// Taking the earliest match for each character is enough: if part fits into whole in some way, it
// also fits this way. An empty part is found in any string.
bool IsSubsequence(const std::string& part, const std::string& whole) {
  std::size_t at = 0;
  for (const char ch : whole)
    if (at < part.size() && part[at] == ch) ++at;
  return at == part.size();
}

// With words of nine letters, n words take 10n - 1 columns: 8 make exactly 79, the widest line
// allowed, and 10 make 99. The expected breaks below rest on this.
std::string Words(int count, const std::string& word) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i == 0 ? "" : " ") + word;
  return text;
}

TEST(TextShape, ShapesOfText) {
  const std::string word300(300, 'w');
  const std::string tens = Words(10, "123456789");  // 99 columns
  // One text and the lines it must become; what names the case when the comparison fails.
  struct Case {
    const char* what;
    Lines text;
    bool flowed;
    Lines shaped;
  };
  // How the less plain widths come about: 300 letters are three cuts of 79 and a rest of 63. Nine
  // tabs reach column 72, so seven letters still fit. A lone Esc counts as one column, so eight
  // words after it would need 80 and only seven stay. In the flowed wrap, 59 columns, a blank and
  // two more words (19) make 79. The quoted paragraph joins 6 and 10 words; each shown line spends
  // two columns on "> ", so the 16 words fall as 7, 7 and 2.
  const Case cases[] = {
      {"lines that fit stay as they are",
       {"short   ", "", std::string(79, 'x')},
       false,
       {"short   ", "", std::string(79, 'x')}},
      {"a long line breaks at its last blank",
       {tens},
       false,
       {Words(8, "123456789"), Words(2, "123456789")}},
      {"a blank at column 80 ends a full line",
       {std::string(79, 'a') + " b"},
       false,
       {std::string(79, 'a'), "b"}},
      {"a 300-column word is cut at 79",
       {"x " + word300},
       false,
       {"x", std::string(79, 'w'), std::string(79, 'w'), std::string(79, 'w'),
        std::string(63, 'w')}},
      {"tabs count to their stops",
       {std::string(9, '\t') + "abcdefghij"},
       false,
       {std::string(72, ' ') + "abcdefg", "hij"}},
      {"trailing blanks of a long line go at the break",
       {std::string(79, 'a') + "     "},
       false,
       {std::string(79, 'a')}},
      {"a long line of blanks alone is one empty line",
       {std::string(100, ' '), std::string(20, '\t')},
       false,
       {"", ""}},
      {"ANSI art keeps its lines, flowed or not",
       {"\x1b[1;31m" + tens, "soft ", "\x1b[0m" + word300},
       true,
       {"\x1b[1;31m" + tens, "soft ", "\x1b[0m" + word300}},
      {"a lone Esc is no art",
       {"\x1b" + tens},
       false,
       {"\x1b" + Words(7, "123456789"), Words(3, "123456789")}},
      {"a flowed paragraph is joined",
       {"This is soft ", "broken text."},
       true,
       {"This is soft broken text."}},
      {"a flowed paragraph is wrapped",
       {Words(6, "123456789") + " ", Words(6, "abcdefghi")},
       true,
       {Words(6, "123456789") + " " + Words(2, "abcdefghi"), Words(4, "abcdefghi")}},
      {"quote marks lead every wrapped line",
       {"> " + Words(6, "123456789") + " ", "> " + tens},
       true,
       {"> " + Words(7, "123456789"), "> " + Words(7, "123456789"), "> " + Words(2, "123456789")}},
      {"a change of quote depth ends the paragraph",
       {"> one ", ">> two"},
       true,
       {"> one ", ">> two"}},
      {"the signature separator is never joined",
       {"Bye ", "-- ", "Ann "},
       true,
       {"Bye ", "-- ", "Ann "}},
      {"a stuffed blank is taken away", {" From here", ">", "> "}, true, {"From here", ">", ">"}},
      {"fixed lines of flowed text are wrapped too",
       {tens},
       true,
       {Words(8, "123456789"), Words(2, "123456789")}},
  };
  for (const Case& c : cases) EXPECT_EQ(Shaped(c.text, c.flowed), c.shaped) << c.what;
}

// Over random bodies: no line past 79 columns, and every non-blank character kept in
// order. Flowed text gives the quote marks of its paragraphs once per line shown, so
// there the text's characters besides them must all be found in order.
TEST(TextShape, NothingButBlanksIsLostAndNoLineIsTooWide) {
  // The fixed seed repeats the same bodies on each run with the same standard library, so the body
  // number in a failure message is enough to find the text again.
  std::mt19937 random(1993);
  // The pieces combine into quote marks, soft line ends, signature separators, tabs and a byte
  // above 127. There is no Esc among them: ANSI art keeps lines wider than 79 columns, which would
  // break the width check below.
  const std::string pieces[] = {" ", "  ", "\t", ">", "> ", "-- ", "a", "word", "x\xE9y"};
  for (int body = 0; body < 400; ++body) {
    // May be 0, so a body without lines is tried too.
    Lines text(std::uniform_int_distribution<>(0, 8)(random));
    for (std::string& line : text) {
      const int parts = std::uniform_int_distribution<>(0, 60)(random);
      for (int i = 0; i < parts; ++i) {
        // About one piece in 21 is a single word of 60 to 200 letters. Some of these fit on a
        // line, others can only be cut inside the word.
        if (std::uniform_int_distribution<>(0, 20)(random) == 0)
          line += std::string(std::uniform_int_distribution<>(60, 200)(random), 'L');
        else
          line += pieces[std::uniform_int_distribution<>(0, std::size(pieces) - 1)(random)];
      }
    }
    for (const bool flowed : {false, true}) {
      const Lines shaped = Shaped(text, flowed);
      for (const std::string& line : shaped)
        ASSERT_LE(qwk::Columns(line), qwk::kMostColumns) << "body " << body << ": " << line;
      // Joining changes the number of quote marks: "> a " and "> b" become "> a b", with one mark
      // instead of two, and wrapping can add more. So the leading marks are taken off the source
      // only, and "ab" must be found in order within ">ab". Fixed text has no such change and must
      // match exactly.
      if (flowed)
        EXPECT_TRUE(IsSubsequence(NonBlanks(text, true), NonBlanks(shaped))) << "body " << body;
      else
        EXPECT_EQ(NonBlanks(shaped), NonBlanks(text)) << "body " << body;
    }
  }
}

}  // namespace
