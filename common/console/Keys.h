// The PC keys the programs test, by name, in the pair form (ascii, scan): an
// ordinary key is tested by its character (.ascii), an extended key by its scan
// code (.scan, with ascii 0). KeyText gives the single-text form that ReadKey and
// the key loops compare with.
#pragma once

#include <string>

#include "platform/terminal/Backend.h"

namespace console {

namespace keys {

using term::KeyPair;

// Ordinary keys: the character and the scan code of the key it is typed with.
inline constexpr KeyPair kEnter{13, 28};
inline constexpr KeyPair kEsc{27, 1};
inline constexpr KeyPair kBackspace{8, 14};
inline constexpr KeyPair kCtrlC{3, 46};
inline constexpr KeyPair kCtrlE{5, 18};
inline constexpr KeyPair kCtrlQ{17, 16};
inline constexpr KeyPair kCtrlR{18, 19};
inline constexpr KeyPair kCtrlX{24, 45};

// The cursor block.
inline constexpr KeyPair kUp{0, 72};
inline constexpr KeyPair kDown{0, 80};
inline constexpr KeyPair kLeft{0, 75};
inline constexpr KeyPair kRight{0, 77};
inline constexpr KeyPair kHome{0, 71};
inline constexpr KeyPair kEnd{0, 79};
inline constexpr KeyPair kPgUp{0, 73};
inline constexpr KeyPair kPgDn{0, 81};
inline constexpr KeyPair kInsert{0, 82};
inline constexpr KeyPair kDelete{0, 83};
inline constexpr KeyPair kCtrlPgUp{0, 132};
inline constexpr KeyPair kCtrlPgDn{0, 118};

inline constexpr KeyPair kF1{0, 59};
inline constexpr KeyPair kF2{0, 60};
inline constexpr KeyPair kF3{0, 61};
inline constexpr KeyPair kF4{0, 62};
inline constexpr KeyPair kF5{0, 63};
inline constexpr KeyPair kF6{0, 64};
inline constexpr KeyPair kF7{0, 65};
inline constexpr KeyPair kF8{0, 66};
inline constexpr KeyPair kF9{0, 67};
inline constexpr KeyPair kF10{0, 68};

// A typed character as a key table tests it: by its character alone.
constexpr KeyPair Char(char c) {
  return {static_cast<std::uint8_t>(c), 0};
}

// Alt with a letter: the letter key's scan code, no character.
inline constexpr KeyPair kAltM{0, 50};
inline constexpr KeyPair kAltS{0, 31};
inline constexpr KeyPair kAltX{0, 45};

}  // namespace keys

// The single-text form of a key: one character for an ordinary key, code 0 then
// the scan code for an extended key, empty for no key (0, 0).
inline std::string KeyText(term::KeyPair key) {
  if (key.ascii != 0) return std::string(1, static_cast<char>(key.ascii));
  if (key.scan != 0) return std::string{'\0', static_cast<char>(key.scan)};
  return {};
}

}  // namespace console
