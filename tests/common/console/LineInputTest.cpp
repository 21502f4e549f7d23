// The input field driven by scripted keys: the limit, Backspace, Enter on an
// empty field, the two modes, a pre-filled entry and Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console/LineInput.h"
#include "common/console/console.h"
#include "tests/common/console/KeyScript.h"
#include "tests/common/console/ScreenRows.h"

namespace {

using namespace console;
using namespace keyscript;

// Joins plain text with the named keys that follow it. Nothing is added at the end, so a script
// meant to confirm must include kEnter itself.
std::vector<KeyPair> Keys(std::string_view typed, std::vector<KeyPair> then = {}) {
  std::vector<KeyPair> keys;
  Type(keys, typed);
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

std::string FieldRow() {
  return screenrows::TextRows(20, 15, 20, 29)[0];
}

// LineInput edits text in place, so the local copy carries a pre-filled entry in and the answer
// out. The console is left running for the caller to inspect, and the caller must call End().
std::string RunField(const std::vector<KeyPair>& keys, int mode, std::string text = {}) {
  StartHeadless(Script(keys));
  Locate(20, 15);
  LineInput(15, text, mode);
  return text;
}

TEST(LineInput, KeysBuildTheAnswer) {
  // Mode 0 takes digits, space and point, so "a1 b.9z:~" becomes "1 .9"; mode 1 takes all nine
  // characters. The limit of 15 drops the sixteenth letter, but a full field still accepts
  // Backspace. One literal is split after \x82 because the digit 1 behind it would otherwise be
  // read as part of the escape.
  struct Case {
    const char* name;
    std::vector<KeyPair> keys;
    int mode;
    std::string answer;
  } cases[] = {
      {"sixteen letters keep fifteen", Keys("abcdefghijklmnop", {kEnter}), 1, "abcdefghijklmno"},
      {"backspace on empty does nothing", Keys("", {kBackspace, Char('a'), kEnter}), 1, "a"},
      {"backspace drops the last", Keys("ab", {kBackspace, Char('c'), kEnter}), 1, "ac"},
      {"enter on empty is ignored", Keys("", {kEnter, Char('5'), kEnter}), 0, "5"},
      {"without letters", Keys("a1 b.9z:~", {kEnter}), 0, "1 .9"},
      {"with letters", Keys("a1 b.9z:~", {kEnter}), 1, "a1 b.9z:~"},
      {"extended and control keys ignored", Keys("", {kUp, kHome, Char(3), Char('x'), kEnter}), 1,
       "x"},
      {"DEL ignored, code-page letters taken", Keys("\x7fJos\x82 \xa5\xe1", {kEnter}), 1,
       "Jos\x82 \xa5\xe1"},
      {"code-page letters refused without letters",
       Keys("\x82"
            "1\xa5",
            {kEnter}),
       0, "1"},
      {"a full field still erases", Keys("abcdefghijklmno", {kBackspace, Char('Z'), kEnter}), 1,
       "abcdefghijklmnZ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunField(c.keys, c.mode), c.answer) << c.name;
    EXPECT_FALSE(CursorVisible()) << c.name;
    End();
  }
}

TEST(LineInput, FieldIsDrawnAndEnterBlanksTheRest) {
  StartHeadless(Script(Keys("ab", {kBackspace})));
  SetColor(12, 1);
  Locate(20, 15);
  std::string text;
  // The script ends in Esc once spent: look at the field then.
  LineInput(15, text, 1);
  EXPECT_EQ(FieldRow(), "a■■■■■■■■■■■■■■") << "Esc leaves the field as it stands";
  // Backspace put the square, 254, back where "b" stood, in the current colour: 12 + 1 * 16 =
  // 0x1C.
  EXPECT_EQ(CellAt(20, 16), (Cell{254, 0x1C}));
  EXPECT_EQ(text, "");
  End();

  StartHeadless(Script(Keys("42", {kEnter})));
  // The dots show how far the field reaches: columns 14 and 30 keep theirs, while Enter turns the
  // 13 unused squares between them into spaces.
  screenrows::FillWithDots();
  Locate(20, 15);
  text.clear();
  LineInput(15, text, 0);
  EXPECT_EQ(screenrows::TextRows(20, 14, 20, 30)[0], ".42             .");
  EXPECT_EQ(CursorRow(), 21);
  EXPECT_EQ(CursorCol(), 1);
  End();
}

TEST(LineInput, PrefilledEntryIsOfferedAsTypedInput) {
  // The entry passes the same filter as typed keys. In mode 0 "hello" leaves nothing, so typing 7
  // gives "7", while "2024" is taken whole. In mode 1 Backspace removes its last letter, giving
  // "hell".
  struct Case {
    const char* entry;
    int mode;
    std::vector<KeyPair> keys;
    std::string answer;
  } cases[] = {
      {"hello", 1, {kEnter}, "hello"},        {"hello", 1, {kBackspace, kEnter}, "hell"},
      {"hello", 0, {Char('7'), kEnter}, "7"}, {"2024", 0, {kEnter}, "2024"},
      {"Jos\x82", 1, {kEnter}, "Jos\x82"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunField(c.keys, c.mode, c.entry), c.answer) << c.entry << " mode " << c.mode;
    End();
  }
  // Esc affects the answer and not the drawing: the string comes back empty while the field still
  // shows "word".
  StartHeadless(Script({kEsc}));
  Locate(20, 15);
  std::string text = "word";
  LineInput(15, text, 1);
  EXPECT_EQ(text, "") << "Esc empties even a pre-filled answer";
  EXPECT_EQ(FieldRow(), "word■■■■■■■■■■■");
  End();
}

}  // namespace
