// Small byte-string operations of the toolkit: casing of names and words, removal
// of characters, reversal, the last occurrence of a text and the n-th field of a
// delimited text. Only the ASCII letters have a case; every other byte is kept.
#pragma once

#include <string>
#include <string_view>

namespace files {

// a to z become A to Z.
void UpperCase(std::string& text);
// Each word starts upper case, the rest of its letters lower case; a digit keeps
// the word going, any other non-letter ends it.
void ProperCase(std::string& text);
// NAMECAS2: ProperCase, then a final II, III or IV upper-cased when the name holds two spaces.
void ProperCaseName(std::string& name);
// Removes every occurrence of every character of set; returns the new length.
int RemoveChars(std::string& text, std::string_view set);
void Reverse(std::string& text);
// RINSTR: the 1-based position of the last occurrence of find in text; 0 when there is none or
// find is empty.
int LastPosition(std::string_view text, std::string_view find);
// EXTRACT: the start (1-based) and length of field n of text, fields separated by delim. length is
// -1 (start untouched) for an empty delim or n below 1, and 0 past the last field.
void FieldSpan(std::string_view text, std::string_view delim, int n, int& start, int& length);

}  // namespace files
