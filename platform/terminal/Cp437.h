// Code page 437, the PC's character set, against Unicode: the glyph shown for
// each of the 256 codes, and typed Unicode characters reduced back to a code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace term {

// The glyph the PC shows for a code; 0 shows as a blank, 1-31 and 127 as their symbols.
char32_t Cp437ToUnicode(std::uint8_t code);

// The code whose glyph is ch (codes 1-255); none when the code page lacks it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

// A typed character as a PC keyboard would give it: ASCII as it is, a glyph of
// codes 128-255 as its code, an accented letter the code page lacks as its base
// letter, everything else as '?'. Never a control code.
std::uint8_t ReduceTypedCharacter(char32_t ch);

// Appends ch encoded as UTF-8 (a code point outside Unicode as U+FFFD).
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace term
