// The code-page table, its reverse, the reduction of typed characters and UTF-8 output.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "platform/terminal/Cp437.h"

namespace {

std::string Utf8(char32_t ch) {
  std::string out;
  term::AppendUtf8(out, ch);
  return out;
}

// Both ends are included, and the counter is an int because a std::uint8_t can never exceed 255:
// GlyphsOf(128, 255) would then loop without end.
std::string GlyphsOf(int first, int last) {
  std::string out;
  for (int code = first; code <= last; ++code)
    term::AppendUtf8(out, term::Cp437ToUnicode(static_cast<std::uint8_t>(code)));
  return out;
}

// The last row ends in an escape because U+00A0 looks just like the space of code 32.
TEST(Cp437, GlyphsAsThePcShowsThem) {
  EXPECT_EQ(GlyphsOf(0, 31), " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
  EXPECT_EQ(GlyphsOf(32, 126),
            " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
            "abcdefghijklmnopqrstuvwxyz{|}~");
  EXPECT_EQ(GlyphsOf(127, 127), "⌂");
  EXPECT_EQ(GlyphsOf(128, 255),
            "ÇüéâäàåçêëèïîìÄÅ"
            "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
            "áíóúñÑªº¿⌐¬½¼¡«»"
            "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
            "└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
            "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
            "αßΓπΣσµτΦΘΩδ∞φε∩"
            "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0");
}

TEST(Cp437, EveryGlyphLeadsBackToItsCode) {
  std::set<char32_t> seen;
  // Starts at 1 because codes 0 and 32 both show a space; from 0, the insert at 32 would fail and
  // the way back could name only one of them.
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = term::Cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " shares its glyph";
    EXPECT_EQ(term::UnicodeToCp437(glyph), code) << "code " << code;
  }
  EXPECT_EQ(term::UnicodeToCp437(U'\u20AC'), std::nullopt);  // euro sign
  EXPECT_EQ(term::UnicodeToCp437(U'\u00E3'), std::nullopt);  // a with tilde
}

// A character's own code wins over a base letter or look-alike, and '?' is the last resort. Glyphs
// of codes below 32 and of 127 also end as '?': the table gives U+2191 code 24, yet typing it must
// not yield a control byte.
TEST(Cp437, TypedCharactersReduced) {
  const struct {
    char32_t typed;
    int code;
  } cases[] = {
      {U'A', 'A'},          {U'~', '~'},      {U'\u00E9', 130}, {U'\u2591', 176}, {U'\u00A0', 255},
      {U'\u00E3', 'a'},     {U'\u00D5', 'O'}, {U'\u00FD', 'y'}, {U'\u03B2', 225}, {U'\u2013', '-'},
      {U'\u201C', '"'},     {U'\u20AC', '?'}, {U'\u263A', '?'}, {U'\u2191', '?'}, {U'\u2302', '?'},
      {U'\U0001F600', '?'}, {U'\u0151', 'o'}, {U'\u0142', 'l'}, {U'\u0160', 'S'}, {U'\u017E', 'z'},
      {U'\u0152', '?'},     {U'\u201E', '"'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(term::ReduceTypedCharacter(c.typed), c.code) << static_cast<unsigned>(c.typed);
}

// UTF-8 mail: its own code-page forms, base letters and look-alikes; a combining
// accent leaves its letter; bytes of no valid sequence stay as they are.
TEST(Cp437, Utf8TextBecomesCodePage437) {
  // Literals are split where a hex digit follows an escape: \xB1 joined to "ez" would take the e
  // into the number.
  const struct {
    std::string_view utf8;
    bool utf8WithMultiByte;
    std::string_view cp437;
  } cases[] = {
      {"plain ASCII", false, "plain ASCII"},
      {"Jos\xC3\xA9 Nu\xC3\xB1"
       "ez \xC3\xBC",
       true,
       "Jos\x82 Nu\xA4"
       "ez \x81"},
      {"\xC5\x91\xC5\x82 \xE2\x80\x9Cq\xE2\x80\x9D", true, "ol \"q\""},
      {"e\xCC\x81t\xC3\xA9", true, "et\x82"},
      {"\xE2\x82\xAC \xF0\x9F\x98\x80", true, "? ?"},
      {"caf\xE9 \xC3\xA9", false, "caf\xE9 \x82"},  // a CP437 byte beside UTF-8
      {"\xC0\xAF \xED\xA0\x80 \xC3", false,
       "\xC0\xAF \xED\xA0\x80 \xC3"},  // overlong, surrogate, cut
      {"\xE2\x99\xAA", true, "?"},     // a glyph of a control code stays out of the text
  };
  // One bad byte makes the whole text fail the check, while the conversion goes sequence by
  // sequence. So "caf\xE9 \xC3\xA9" fails the check, yet its last two bytes still become 0x82.
  for (const auto& c : cases) {
    EXPECT_EQ(term::IsUtf8WithMultiByte(c.utf8), c.utf8WithMultiByte) << c.utf8;
    EXPECT_EQ(term::Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
  }
}

TEST(Cp437, Utf8AtEveryLengthBoundary) {
  EXPECT_EQ(Utf8(U'\x7F'), "\x7F");
  EXPECT_EQ(Utf8(U'\x80'), "\xC2\x80");
  EXPECT_EQ(Utf8(U'\u07FF'), "\xDF\xBF");
  EXPECT_EQ(Utf8(U'\u0800'), "\xE0\xA0\x80");
  EXPECT_EQ(Utf8(U'\uFFFF'), "\xEF\xBF\xBF");
  EXPECT_EQ(Utf8(U'\U00010000'), "\xF0\x90\x80\x80");
  EXPECT_EQ(Utf8(U'\U0010FFFF'), "\xF4\x8F\xBF\xBF");
  // Surrogates and values above 0x10FFFF are no characters; U+FFFD takes their place, so the
  // output stays valid UTF-8.
  EXPECT_EQ(Utf8(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf8(0x110000), "\xEF\xBF\xBD");
}

}  // namespace
