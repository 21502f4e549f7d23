// The 256 glyphs of code page 437 and the reduction of typed characters to it.
#include "platform/terminal/Cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace term {
namespace {

// Codes 0-31 and 127 hold the symbols the PC's display draws for them.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// Kept apart because code 127 lies in neither table: kLowGlyphs ends at 31 and kHighGlyphs starts
// at 128.
constexpr char32_t kHouse = U'\u2302';

// Indexed by code minus 128, so the order of the entries is the mapping itself. Code 225 (0xE1)
// reads entry 97, U+00DF. The reverse look-up is built from these entries too, so a changed one
// alters both directions.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    // 128-143: accented letters
    U'\u00C7',
    U'\u00FC',
    U'\u00E9',
    U'\u00E2',
    U'\u00E4',
    U'\u00E0',
    U'\u00E5',
    U'\u00E7',
    U'\u00EA',
    U'\u00EB',
    U'\u00E8',
    U'\u00EF',
    U'\u00EE',
    U'\u00EC',
    U'\u00C4',
    U'\u00C5',
    // 144-159
    U'\u00C9',
    U'\u00E6',
    U'\u00C6',
    U'\u00F4',
    U'\u00F6',
    U'\u00F2',
    U'\u00FB',
    U'\u00F9',
    U'\u00FF',
    U'\u00D6',
    U'\u00DC',
    U'\u00A2',
    U'\u00A3',
    U'\u00A5',
    U'\u20A7',
    U'\u0192',
    // 160-175
    U'\u00E1',
    U'\u00ED',
    U'\u00F3',
    U'\u00FA',
    U'\u00F1',
    U'\u00D1',
    U'\u00AA',
    U'\u00BA',
    U'\u00BF',
    U'\u2310',
    U'\u00AC',
    U'\u00BD',
    U'\u00BC',
    U'\u00A1',
    U'\u00AB',
    U'\u00BB',
    // 176-191: shades and box lines
    U'\u2591',
    U'\u2592',
    U'\u2593',
    U'\u2502',
    U'\u2524',
    U'\u2561',
    U'\u2562',
    U'\u2556',
    U'\u2555',
    U'\u2563',
    U'\u2551',
    U'\u2557',
    U'\u255D',
    U'\u255C',
    U'\u255B',
    U'\u2510',
    // 192-207
    U'\u2514',
    U'\u2534',
    U'\u252C',
    U'\u251C',
    U'\u2500',
    U'\u253C',
    U'\u255E',
    U'\u255F',
    U'\u255A',
    U'\u2554',
    U'\u2569',
    U'\u2566',
    U'\u2560',
    U'\u2550',
    U'\u256C',
    U'\u2567',
    // 208-223: box lines and blocks
    U'\u2568',
    U'\u2564',
    U'\u2565',
    U'\u2559',
    U'\u2558',
    U'\u2552',
    U'\u2553',
    U'\u256B',
    U'\u256A',
    U'\u2518',
    U'\u250C',
    U'\u2588',
    U'\u2584',
    U'\u258C',
    U'\u2590',
    U'\u2580',
    // 224-239: Greek and mathematics
    U'\u03B1',
    U'\u00DF',
    U'\u0393',
    U'\u03C0',
    U'\u03A3',
    U'\u03C3',
    U'\u00B5',
    U'\u03C4',
    U'\u03A6',
    U'\u0398',
    U'\u03A9',
    U'\u03B4',
    U'\u221E',
    U'\u03C6',
    U'\u03B5',
    U'\u2229',
    // 240-255
    U'\u2261',
    U'\u00B1',
    U'\u2265',
    U'\u2264',
    U'\u2320',
    U'\u2321',
    U'\u00F7',
    U'\u2248',
    U'\u00B0',
    U'\u2219',
    U'\u00B7',
    U'\u221A',
    U'\u207F',
    U'\u00B2',
    U'\u25A0',
    U'\u00A0',
};

using GlyphCode = std::pair<char32_t, std::uint8_t>;

// Every glyph with its code, sorted by glyph, for the reverse look-up.
const std::array<GlyphCode, 255>& GlyphsByCodePoint() {
  // Built on the first call and shared by all later ones; the initialisation of a function's
  // static runs once, even with several threads.
  static const std::array<GlyphCode, 255> table = [] {
    std::array<GlyphCode, 255> t{};
    // Code 0 is left out because it shows as a blank like code 32, and U+0020 would then have two
    // codes. That leaves 255 entries, code n going into slot n - 1 until the sort.
    for (int code = 1; code < 256; ++code)
      t[code - 1] = {Cp437ToUnicode(static_cast<std::uint8_t>(code)),
                     static_cast<std::uint8_t>(code)};
    // Pairs compare by glyph first, the order the binary search in UnicodeToCp437 relies on.
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

// Base letters of U+00C0-U+00FF for the accented letters code page 437 lacks.
constexpr char kLatin1BaseLetters[] =
    "AAAAAAACEEEEIIII"
    "DNOOOOOxOUUUUY?s"
    "aaaaaaaceeeeiiii"
    "dnooooo/ouuuuy?y";

// Base letters of U+0100-U+017F (Latin Extended-A); '?' for the ligatures.
constexpr char kLatinExtendedABaseLetters[] =
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii??JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo"
    "Oo??RrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUu"
    "UuUuWwYyYZzZzZzs";

// Characters from other keyboards and mail that have a look-alike in the code page.
constexpr std::array<GlyphCode, 17> kTypedLookAlikes = {{
    {U'\u03B2', 0xE1},  // beta as sharp s
    {U'\u03BC', 0xE6},  // mu as micro
    {U'\u03D5', 0xED},  // phi symbol
    {U'\u2013', '-'},
    {U'\u2014', '-'},
    {U'\u2018', '\''},
    {U'\u2019', '\''},
    {U'\u201A', '\''},
    {U'\u201C', '"'},
    {U'\u201D', '"'},
    {U'\u201E', '"'},
    {U'\u2022', 0xF9},  // bullet as bullet operator
    {U'\u2126', 0xEA},  // ohm sign as omega
    {U'\u2205', 0xED},  // empty set as phi
    {U'\u2208', 0xEE},  // element of as epsilon
    {U'\u2211', 0xE4},  // n-ary sum as sigma
    {U'\u2212', '-'},
}};

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) {
  if (code < 32) return kLowGlyphs[code];
  if (code == 127) return kHouse;
  // Only 32-126 get here, where the code and the Unicode value are the same.
  if (code < 128) return code;
  return kHighGlyphs[code - 128];
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t ch) {
  // Printable ASCII needs no search. 127 is not included: code 127 shows U+2302, so the character
  // U+007F has no code.
  if (ch >= 32 && ch < 127) return static_cast<std::uint8_t>(ch);
  const auto& table = GlyphsByCodePoint();
  // Paired with 0, the lowest code, the key sorts no later than the entry for ch, so the search
  // lands on that entry if there is one. U+00E9 finds {0xE9, 0x82} and gives 0x82.
  const auto it = std::lower_bound(table.begin(), table.end(), GlyphCode{ch, 0});
  if (it == table.end() || it->first != ch) return std::nullopt;
  return it->second;
}

std::uint8_t ReduceTypedCharacter(char32_t ch) {
  // A glyph whose code is below 32 or is 127 is turned down here, as its byte would act as a
  // control. The bullet U+2022 has code 7, so it goes on to the look-alikes and becomes 0xF9.
  if (const auto code = UnicodeToCp437(ch); code && *code >= 32 && *code != 127) return *code;
  // Reached only by characters without a usable code of their own: é has returned already, while
  // U+00C3 reads entry 3, 'A'.
  if (ch >= 0xC0 && ch <= 0xFF) return static_cast<std::uint8_t>(kLatin1BaseLetters[ch - 0xC0]);
  // ő is U+0151, entry 81, 'o'.
  if (ch >= 0x100 && ch <= 0x17F)
    return static_cast<std::uint8_t>(kLatinExtendedABaseLetters[ch - 0x100]);
  const auto it = std::find_if(kTypedLookAlikes.begin(), kTypedLookAlikes.end(),
                               [ch](const GlyphCode& g) { return g.first == ch; });
  return it == kTypedLookAlikes.end() ? '?' : it->second;
}

namespace {

struct Decoded {
  char32_t ch = 0;
  std::size_t length = 0;  // 0: no valid sequence starts here
};

// The UTF-8 sequence at the start of text: shortest forms only, no surrogates.
Decoded DecodeUtf8(std::string_view text) {
  // Reads the first byte unchecked, so text must not be empty; both callers loop only while some
  // is left.
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t ch = 0;
  // The lead byte's high bits give the length and its low bits the top of the code point: 0xC3
  // means two bytes and starts with 3.
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    ch = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    ch = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    ch = lead & 0x07;
  } else {
    // A continuation byte (0x80-0xBF) or 0xF8 and above cannot start a sequence.
    return {};
  }
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {};
    // Each further byte adds six bits: C3 A9 gives 3 * 64 + 0x29 = 0xE9.
    ch = ch << 6 | (next & 0x3F);
  }
  // The smallest code point that needs each length, indexed by length. C0 AF decodes to 0x2F,
  // below 0x80, and is refused.
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (ch < kShortest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return {};
  return {ch, length};
}

bool IsCombiningAccent(char32_t ch) {
  return ch >= 0x300 && ch <= 0x36F;
}

}  // namespace

namespace {

struct Utf8Shape {
  bool valid = true;
  bool multiByte = false;
};

Utf8Shape ShapeOfUtf8(std::string_view text) {
  Utf8Shape shape;
  while (!text.empty()) {
    const Decoded decoded = DecodeUtf8(text);
    // The first bad byte settles the answer, so the rest is not read.
    if (decoded.length == 0) return {false, shape.multiByte};
    shape.multiByte = shape.multiByte || decoded.length > 1;
    text.remove_prefix(decoded.length);
  }
  return shape;
}

}  // namespace

bool IsUtf8(std::string_view text) {
  return ShapeOfUtf8(text).valid;
}

bool IsUtf8WithMultiByte(std::string_view text) {
  const Utf8Shape shape = ShapeOfUtf8(text);
  return shape.valid && shape.multiByte;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Decoded decoded = DecodeUtf8(text);
    // ASCII, controls such as line feed included, is copied here because ReduceTypedCharacter
    // would turn a control into '?'. A bad byte has length 0 but still advances by one, so the
    // loop ends and decoding resumes at the next byte.
    if (decoded.length <= 1) {
      out += text[0];
      text.remove_prefix(1);
      continue;
    }
    if (!IsCombiningAccent(decoded.ch)) out += static_cast<char>(ReduceTypedCharacter(decoded.ch));
    text.remove_prefix(decoded.length);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t ch) {
  // Surrogates are replaced as well, so the output is always valid UTF-8 and the last branch's
  // lead byte is at most 0xF4.
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = 0xFFFD;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // U+2502 becomes E2 94 82: its top four bits, then two groups of six.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace term
