// Terminal byte sequences against the PC keys they must give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console/Keys.h"
#include "platform/terminal/KeyDecoder.h"

namespace {

using term::KeyPair;
using namespace console::keys;

// Feeds the bytes, then lets the terminal go quiet.
std::vector<KeyPair> Decode(const std::string& bytes) {
  term::KeyDecoder decoder;
  std::vector<KeyPair> keys;
  // The cast turns a char, which may be signed, into 0 to 255: 0xC3 goes in as 195, not -61.
  for (char c : bytes) term::FeedKeyByte(decoder, static_cast<std::uint8_t>(c), keys);
  // Plays the timeout: a byte that could still begin a longer sequence, such as a lone Esc or
  // 0xE1, gives its key only here.
  term::ResolvePendingKeys(decoder, keys);
  EXPECT_FALSE(term::HasPendingKeyBytes(decoder)) << "bytes left after the timeout";
  return keys;
}

// Renders the keys as text so that a mismatch prints readable numbers: Up then Esc becomes
// "(0,72)(27,1)", and no keys give an empty string.
std::string Show(const std::vector<KeyPair>& keys) {
  std::string text;
  for (const KeyPair& k : keys)
    text += "(" + std::to_string(k.ascii) + "," + std::to_string(k.scan) + ")";
  return text;
}

struct Case {
  const char* name;
  std::string bytes;
  // An empty list means the bytes must vanish without giving a key.
  std::vector<KeyPair> keys;
};

// The number after the semicolon is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl. In \x1b[21;5~
// the 21 is F10 and 5 is 1 + 4, so Ctrl-F10 with scan 103; 6 adds Shift, which makes no difference
// to Ctrl-Right. A complete sequence without a PC key is dropped, while an unfinished one is
// replayed as Esc and its typed characters.
TEST(KeyDecoder, SequencesGiveTheirPcKeys) {
  // High bytes are ambiguous: 0xE1 is 'a' with the top bit set, so Alt-A, but also the lead of a
  // three-byte UTF-8 character. It is held until the quiet or a byte that cannot continue it: 0xE2
  // before '(' gives Alt-B, then the parenthesis. Once a continuation byte has followed, a cut
  // character is dropped instead. Esc and a digit stand in separate literals because \x1b1 would
  // be read as one escape.
  const Case cases[] = {
      // cursor and editing keys, CSI and SS3 forms
      {"Up", "\x1b[A", {kUp}},
      {"Up SS3", "\x1bOA", {kUp}},
      {"Down", "\x1b[B", {kDown}},
      {"Right", "\x1b[C", {kRight}},
      {"Left SS3", "\x1bOD", {kLeft}},
      {"Home", "\x1b[H", {kHome}},
      {"Home tilde", "\x1b[1~", {kHome}},
      {"Home rxvt", "\x1b[7~", {kHome}},
      {"End", "\x1b[F", {kEnd}},
      {"End SS3", "\x1bOF", {kEnd}},
      {"End tilde", "\x1b[4~", {kEnd}},
      {"PgUp", "\x1b[5~", {kPgUp}},
      {"PgDn", "\x1b[6~", {kPgDn}},
      {"Ins", "\x1b[2~", {kInsert}},
      {"Del", "\x1b[3~", {kDelete}},
      // function keys
      {"F1 SS3", "\x1bOP", {kF1}},
      {"F4 SS3", "\x1bOS", {kF4}},
      {"F1 tilde", "\x1b[11~", {kF1}},
      {"F5", "\x1b[15~", {kF5}},
      {"F6", "\x1b[17~", {kF6}},
      {"F10", "\x1b[21~", {kF10}},
      {"F11", "\x1b[23~", {{0, 133}}},
      {"F12", "\x1b[24~", {{0, 134}}},
      {"F1 Linux console", "\x1b[[A", {kF1}},
      {"F5 Linux console", "\x1b[[E", {kF5}},
      {"Shift-F1", "\x1b[1;2P", {{0, 84}}},
      {"Ctrl-F10", "\x1b[21;5~", {{0, 103}}},
      {"Alt-F12", "\x1b[24;3~", {{0, 140}}},
      // modified cursor keys
      {"Ctrl-PgUp", "\x1b[5;5~", {kCtrlPgUp}},
      {"Ctrl-PgDn", "\x1b[6;5~", {kCtrlPgDn}},
      {"Ctrl-Home", "\x1b[1;5H", {{0, 119}}},
      {"Ctrl-End", "\x1b[1;5F", {{0, 117}}},
      {"Ctrl-Left", "\x1b[1;5D", {{0, 115}}},
      {"Ctrl-Right", "\x1b[1;5C", {{0, 116}}},
      {"Ctrl-Shift-Right", "\x1b[1;6C", {{0, 116}}},
      {"Shift-Up is Up", "\x1b[1;2A", {kUp}},
      {"Alt-Up", "\x1b[1;3A", {{0, 152}}},
      {"Ctrl-PgUp rxvt", "\x1b[5^", {kCtrlPgUp}},
      {"Ctrl-Left rxvt", "\x1bOd", {{0, 115}}},
      {"Ctrl-Up SS3 modifier first", "\x1bO5A", {{0, 141}}},
      {"Shift-Tab", "\x1b[Z", {{0, 15}}},
      {"keypad Enter", "\x1bOM", {kEnter}},
      {"keypad 7", "\x1bOw", {{'7', 8}}},
      // Alt by the Esc prefix and by the meta bit
      {"Alt-X", "\x1bx", {kAltX}},
      {"Alt-Q upper", "\x1bQ", {{0, 16}}},
      {"Alt-M", "\x1bm", {kAltM}},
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
      {"meta x", "\xf8", {kAltX}},
      {"meta a before quiet", "\xe1", {{0, 30}}},
      {"meta b then a paren", "\xe2(", {{0, 48}, {'(', 10}}},
      // plain bytes
      {"Enter CR", "\r", {kEnter}},
      {"Enter LF", "\n", {kEnter}},
      {"Backspace DEL", "\x7f", {kBackspace}},
      {"Backspace BS", "\b", {kBackspace}},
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
      {"Jose with its accent", "Jos\xc3\xa9", {{'J', 36}, {'o', 24}, {'s', 31}, {130, 0}}},
      {"o acute then n", "\xc3\xb3n", {{162, 0}, {'n', 49}}},
      {"capital N tilde", "\xc3\x91", {{165, 0}}},
      {"u diaeresis", "\xc3\xbc", {{129, 0}}},
      {"sharp s", "\xc3\x9f", {{225, 0}}},
      {"euro dropped", "a\xe2\x82\xac", {{'a', 30}}},
      {"emoji dropped", "\xf0\x9f\x98\x80", {}},
      {"smiley is no Ctrl-A", "\xe2\x98\xba", {}},
      {"overlong slash dropped", "\xe0\x80\xaf", {}},
      {"surrogate dropped", "\xed\xa0\x80", {}},
      {"cut short dropped", "\xe2\x96", {}},
      {"cut short by a letter", "\xe2\x96x", {{'x', 45}}},
      // Esc and what a quiet terminal makes of unfinished sequences
      {"lone Esc", "\x1b", {kEsc}},
      {"two Esc", "\x1b\x1b", {kEsc, kEsc}},
      {"Esc then Up", "\x1b\x1b[A", {kEsc, kUp}},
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
      {"mixed", "ab\x1b[Aq\x1bx\r", {{'a', 30}, {'b', 48}, kUp, {'q', 16}, kAltX, kEnter}},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(Decode(c.bytes)), Show(c.keys)) << c.name;
}

// Feeds by hand because Decode ends with the timeout and could not show which keys come before it.
TEST(KeyDecoder, EscWaitsForTheQuietButSequencesDoNot) {
  term::KeyDecoder decoder;
  std::vector<KeyPair> keys;
  term::FeedKeyByte(decoder, 27, keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(term::HasPendingKeyBytes(decoder));
  term::FeedKeyByte(decoder, '[', keys);
  term::FeedKeyByte(decoder, '6', keys);
  EXPECT_TRUE(keys.empty());
  // The final byte settles the sequence at once, so the key is out without a call to
  // ResolvePendingKeys.
  term::FeedKeyByte(decoder, '~', keys);
  EXPECT_EQ(Show(keys), Show({kPgDn}));
  EXPECT_FALSE(term::HasPendingKeyBytes(decoder));

  // The same decoder goes on, which also shows that the finished sequence left nothing behind.
  keys.clear();
  term::FeedKeyByte(decoder, 27, keys);
  term::ResolvePendingKeys(decoder, keys);
  EXPECT_EQ(Show(keys), Show({kEsc}));
  EXPECT_FALSE(term::HasPendingKeyBytes(decoder));
}

TEST(KeyDecoder, EndlessSequenceIsTakenAsTypedBytes) {
  term::KeyDecoder decoder;
  std::vector<KeyPair> keys;
  // Digits are parameters and never end a CSI sequence, so only the length limit can stop this
  // one.
  const std::string bytes = "\x1b[" + std::string(100, '1');
  for (char c : bytes) {
    term::FeedKeyByte(decoder, static_cast<std::uint8_t>(c), keys);
    // Checked after each byte, since a check at the end would miss a buffer that had outgrown the
    // limit and then been emptied.
    ASSERT_LE(decoder.pending.size(), term::kMaxKeySequence);
  }
  // Reaching the limit must release the held bytes by itself, as no timeout is played here; the
  // digits after that pass as plain keys.
  EXPECT_FALSE(term::HasPendingKeyBytes(decoder));
  // One Esc, one bracket and 100 digits make 102 keys for 102 bytes, so none is lost or doubled at
  // the limit.
  std::vector<KeyPair> expected = {kEsc, {'[', 26}};
  expected.insert(expected.end(), 100, KeyPair{'1', 2});
  EXPECT_EQ(Show(keys), Show(expected));
}

// The whole text is judged before anything is converted, so text already in CP437 passes
// unchanged. Utf8ToCp437 differs twice: it writes '?' for the euro sign that is dropped here, and
// it converts the valid parts of a text with a bad byte.
TEST(KeyDecoder, TextFromOutsideIsReducedAsTypedKeys) {
  const struct {
    std::string text;
    std::string typed;
  } cases[] = {
      {"Jos\xc3\xa9", "Jos\x82"},
      {"suscripci\xc3\xb3n", "suscripci\xa2n"},
      {"\xc3\x91"
       "and\xc3\xba",
       "\xa5"
       "and\xa3"},
      {"a\xe2\x82\xac b", "a b"},                        // the euro sign has no code: dropped
      {"Jos\x82", "Jos\x82"},                            // no UTF-8: the bytes as they stand
      {"\xc3\xa9\xff", "\xc3\xa9\xff"},                  // one stray byte keeps the whole text
      {"\xed\xa0\x80\xc3\xa9", "\xed\xa0\x80\xc3\xa9"},  // a surrogate is no UTF-8 either
      {"\xe0\x80\x80\xc3\xa9", "\xe0\x80\x80\xc3\xa9"},  // nor an overlong form
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(term::TypedTextToCp437(c.text), c.typed) << c.text;
}

}  // namespace
