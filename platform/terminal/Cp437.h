// Code page 437, the PC's character set, against Unicode: the glyph shown for
// each of the 256 codes, and typed Unicode characters reduced back to a code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace term {

// The glyph the PC shows for a code; 0 shows as a blank, 1-31 and 127 as their symbols.
char32_t Cp437ToUnicode(std::uint8_t code);

// The code whose glyph is ch (codes 1-255): the exact inverse of Cp437ToUnicode, so
// a character has its own code-page-437 form exactly when this gives one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

// A character typed, or read from UTF-8 mail, as the code page can hold it: ASCII as
// it is, a glyph of codes 128-255 as its code, a Latin letter the code page lacks as
// its base letter (ő as o, ł as l), a quote or dash as its ASCII look-alike,
// everything else as '?'. Never a control code.
std::uint8_t ReduceTypedCharacter(char32_t ch);

// True when text is valid UTF-8 (shortest forms, no surrogates); ASCII alone is.
bool IsUtf8(std::string_view text);
// True when text is valid UTF-8 and holds at least one multi-byte sequence: text
// that is certainly not code page 437 alone.
bool IsUtf8WithMultiByte(std::string_view text);

// UTF-8 text in code page 437: each character reduced by ReduceTypedCharacter,
// combining accents dropped (the letter before them stays), ASCII kept. A byte that
// starts no valid sequence is kept as it stands.
std::string Utf8ToCp437(std::string_view text);

// Appends ch encoded as UTF-8 (a code point outside Unicode as U+FFFD).
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace term
