// Terminal byte sequences against the PC keys they must give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/KeyDecoder.h"

namespace {

using term::KeyPair;

// Feeds the bytes, then lets the terminal go quiet.
std::vector<KeyPair> Decode(const std::string& bytes) {
  // A fresh decoder for each call, so bytes held back by one case cannot leak into the next.
  term::KeyDecoder decoder;
  std::vector<KeyPair> keys;
  // The cast matters where char is signed: "\xf8" must arrive as 248, not as a negative number.
  // Keys are appended to the vector in the order they complete.
  for (char c : bytes) term::FeedKeyByte(decoder, static_cast<std::uint8_t>(c), keys);
  // Without this step a lone "\x1b" would give no key at all, since the decoder holds it back
  // while a sequence may still follow.
  term::ResolvePendingKeys(decoder, keys);
  // EXPECT, not ASSERT: a fatal assertion returns without a value, which this function cannot do,
  // and the keys still go back for comparison.
  EXPECT_FALSE(term::HasPendingKeyBytes(decoder)) << "bytes left after the timeout";
  return keys;
}

// Turns keys into text so that one string comparison covers their number, order and both codes,
// and a failure prints readably. Up followed by q gives "(0,72)(113,16)"; no keys give an empty
// string.
std::string Show(const std::vector<KeyPair>& keys) {
  std::string text;
  for (const KeyPair& k : keys)
    text += "(" + std::to_string(k.ascii) + "," + std::to_string(k.scan) + ")";
  return text;
}

// One row of the table: the bytes are fed whole, and exactly these keys must come out in this
// order. An empty list means that the bytes must give no key.
struct Case {
  const char* name;
  // Built from a literal, so it ends at the first zero byte; a case with a NUL inside would need
  // an explicit length.
  std::string bytes;
  std::vector<KeyPair> keys;
};

const KeyPair kEsc{27, 1};

TEST(KeyDecoder, SequencesGiveTheirPcKeys) {
  // An ascii of 0 marks a key told by its scan code alone, as {0, 72} for Up. A hex escape takes
  // in every hex digit that follows, so a byte such as "\x1b" before a digit or a letter from a to
  // f needs its literal split, as in Alt-1. A sequence left unfinished comes back as the keys of
  // its bytes: "\x1b[1;" gives Esc, '[', '1' and ';'.
  const Case cases[] = {
      // cursor and editing keys, CSI and SS3 forms
      {"Up", "\x1b[A", {{0, 72}}},
      {"Up SS3", "\x1bOA", {{0, 72}}},
      {"Down", "\x1b[B", {{0, 80}}},
      {"Right", "\x1b[C", {{0, 77}}},
      {"Left SS3", "\x1bOD", {{0, 75}}},
      {"Home", "\x1b[H", {{0, 71}}},
      {"Home tilde", "\x1b[1~", {{0, 71}}},
      {"Home rxvt", "\x1b[7~", {{0, 71}}},
      {"End", "\x1b[F", {{0, 79}}},
      {"End SS3", "\x1bOF", {{0, 79}}},
      {"End tilde", "\x1b[4~", {{0, 79}}},
      {"PgUp", "\x1b[5~", {{0, 73}}},
      {"PgDn", "\x1b[6~", {{0, 81}}},
      {"Ins", "\x1b[2~", {{0, 82}}},
      {"Del", "\x1b[3~", {{0, 83}}},
      // function keys
      {"F1 SS3", "\x1bOP", {{0, 59}}},
      {"F4 SS3", "\x1bOS", {{0, 62}}},
      {"F1 tilde", "\x1b[11~", {{0, 59}}},
      {"F5", "\x1b[15~", {{0, 63}}},
      {"F6", "\x1b[17~", {{0, 64}}},
      {"F10", "\x1b[21~", {{0, 68}}},
      {"F11", "\x1b[23~", {{0, 133}}},
      {"F12", "\x1b[24~", {{0, 134}}},
      {"F1 Linux console", "\x1b[[A", {{0, 59}}},
      {"F5 Linux console", "\x1b[[E", {{0, 63}}},
      {"Shift-F1", "\x1b[1;2P", {{0, 84}}},
      {"Ctrl-F10", "\x1b[21;5~", {{0, 103}}},
      {"Alt-F12", "\x1b[24;3~", {{0, 140}}},
      // modified cursor keys
      {"Ctrl-PgUp", "\x1b[5;5~", {{0, 132}}},
      {"Ctrl-PgDn", "\x1b[6;5~", {{0, 118}}},
      {"Ctrl-Home", "\x1b[1;5H", {{0, 119}}},
      {"Ctrl-End", "\x1b[1;5F", {{0, 117}}},
      {"Ctrl-Left", "\x1b[1;5D", {{0, 115}}},
      {"Ctrl-Right", "\x1b[1;5C", {{0, 116}}},
      {"Ctrl-Shift-Right", "\x1b[1;6C", {{0, 116}}},
      {"Shift-Up is Up", "\x1b[1;2A", {{0, 72}}},
      {"Alt-Up", "\x1b[1;3A", {{0, 152}}},
      {"Ctrl-PgUp rxvt", "\x1b[5^", {{0, 132}}},
      {"Ctrl-Left rxvt", "\x1bOd", {{0, 115}}},
      {"Ctrl-Up SS3 modifier first", "\x1bO5A", {{0, 141}}},
      {"Shift-Tab", "\x1b[Z", {{0, 15}}},
      {"keypad Enter", "\x1bOM", {{13, 28}}},
      {"keypad 7", "\x1bOw", {{'7', 8}}},
      // Alt by the Esc prefix and by the meta bit
      {"Alt-X", "\x1bx", {{0, 45}}},
      {"Alt-Q upper", "\x1bQ", {{0, 16}}},
      {"Alt-M", "\x1bm", {{0, 50}}},
      {"Alt-1",
       "\x1b"
       "1",
       {{0, 120}}},
      {"Alt-9",
       "\x1b"
       "9",
       {{0, 128}}},
      {"Alt-0",
       "\x1b"
       "0",
       {{0, 129}}},
      {"meta x", "\xf8", {{0, 45}}},
      {"meta a before quiet", "\xe1", {{0, 30}}},
      {"meta b then a paren", "\xe2(", {{0, 48}, {'(', 10}}},
      // plain bytes
      {"Enter CR", "\r", {{13, 28}}},
      {"Enter LF", "\n", {{13, 28}}},
      {"Backspace DEL", "\x7f", {{8, 14}}},
      {"Backspace BS", "\b", {{8, 14}}},
      {"Tab", "\t", {{9, 15}}},
      {"letters", "aZ", {{'a', 30}, {'Z', 44}}},
      {"digits and signs", "1=?", {{'1', 2}, {'=', 13}, {'?', 53}}},
      {"space", " ", {{' ', 57}}},
      {"Ctrl-C", "\x03", {{3, 46}}},
      {"Ctrl-E", "\x05", {{5, 18}}},
      {"Ctrl-Q", "\x11", {{17, 16}}},
      {"Ctrl-R", "\x12", {{18, 19}}},
      {"Ctrl-X", "\x18", {{24, 45}}},
      // typed UTF-8
      {"e acute", "\xc3\xa9", {{130, 0}}},
      {"light shade", "\xe2\x96\x91", {{176, 0}}},
      {"y diaeresis", "\xc3\xbf", {{152, 0}}},
      {"a tilde to a", "\xc3\xa3", {{'a', 30}}},
      {"euro unknown", "\xe2\x82\xac", {{'?', 53}}},
      {"emoji unknown", "\xf0\x9f\x98\x80", {{'?', 53}}},
      {"smiley is no Ctrl-A", "\xe2\x98\xba", {{'?', 53}}},
      {"overlong slash", "\xe0\x80\xaf", {{'?', 53}}},
      {"cut short", "\xe2\x96", {{'?', 53}}},
      // Esc and what a quiet terminal makes of unfinished sequences
      {"lone Esc", "\x1b", {kEsc}},
      {"two Esc", "\x1b\x1b", {kEsc, kEsc}},
      {"Esc then Up", "\x1b\x1b[A", {kEsc, {0, 72}}},
      {"Esc bracket", "\x1b[", {kEsc, {'[', 26}}},
      {"Esc O is Alt-O", "\x1bO", {{0, 24}}},
      {"unfinished CSI", "\x1b[1;", {kEsc, {'[', 26}, {'1', 2}, {';', 39}}},
      {"Esc then space", "\x1b ", {kEsc, {' ', 57}}},
      {"CSI broken by Ctrl-C", "\x1b[1\x03", {kEsc, {'[', 26}, {'1', 2}, {3, 46}}},
      // reports and keys no PC has are dropped whole
      {"device attributes", "\x1b[?1;2c", {}},
      {"cursor report", "\x1b[12;40R", {}},
      {"paste start", "\x1b[200~", {}},
      {"keypad 5", "\x1b[E", {}},
      // keys in a row
      {"mixed", "ab\x1b[Aq\x1bx\r", {{'a', 30}, {'b', 48}, {0, 72}, {'q', 16}, {0, 45}, {13, 28}}},
  };
  // A mismatch does not stop the loop, so one run reports every failing row by its name.
  for (const Case& c : cases) EXPECT_EQ(Show(Decode(c.bytes)), Show(c.keys)) << c.name;
}

// Feeds the decoder by hand, because Decode resolves at the end and so cannot show at which byte a
// key appears.
TEST(KeyDecoder, EscWaitsForTheQuietButSequencesDoNot) {
  term::KeyDecoder decoder;
  std::vector<KeyPair> keys;
  term::FeedKeyByte(decoder, 27, keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(term::HasPendingKeyBytes(decoder));
  term::FeedKeyByte(decoder, '[', keys);
  term::FeedKeyByte(decoder, '6', keys);
  // "\x1b[6" is still open: '~' would make it PgDn, while ";5~" would make it Ctrl-PgDn, so
  // nothing may come out yet.
  EXPECT_TRUE(keys.empty());
  term::FeedKeyByte(decoder, '~', keys);
  // The final byte alone completes the key; no call to ResolvePendingKeys is needed for a whole
  // sequence.
  EXPECT_EQ(Show(keys), Show({{0, 81}}));
  EXPECT_FALSE(term::HasPendingKeyBytes(decoder));

  // Emptied because keys are appended. The decoder itself is kept, which also checks that a
  // finished sequence leaves nothing behind to disturb the next Esc.
  keys.clear();
  term::FeedKeyByte(decoder, 27, keys);
  term::ResolvePendingKeys(decoder, keys);
  EXPECT_EQ(Show(keys), Show({kEsc}));
  EXPECT_FALSE(term::HasPendingKeyBytes(decoder));
}

TEST(KeyDecoder, EndlessSequenceIsTakenAsTypedBytes) {
  term::KeyDecoder decoder;
  std::vector<KeyPair> keys;
  // 102 bytes in all: Esc, the bracket and 100 digits, with no final byte that would ever close
  // the sequence.
  const std::string bytes = "\x1b[" + std::string(100, '1');
  for (char c : bytes) {
    term::FeedKeyByte(decoder, static_cast<std::uint8_t>(c), keys);
    // Checked after each byte, since the limit must hold throughout and not just at the end.
    ASSERT_LE(decoder.pending.size(), term::kMaxKeySequence);
  }
  // Asked without resolving first: once the sequence is given up, the remaining digits are plain
  // typing and must not be held back.
  EXPECT_FALSE(term::HasPendingKeyBytes(decoder));
  std::vector<KeyPair> expected = {kEsc, {'[', 26}};
  // All 100 digits must come out, so none may be lost or doubled at the point where the held bytes
  // are released.
  expected.insert(expected.end(), 100, KeyPair{'1', 2});
  EXPECT_EQ(Show(keys), Show(expected));
}

}  // namespace
