// The PC keys the tests type, in the pair form (ascii, scan).
#pragma once

#include "platform/terminal/Backend.h"

namespace zek_test::keys {

// Each constant pairs the character code a key gives with its scan code, so that tests can name
// keys instead of numbers.
inline constexpr term::KeyPair kEnter{13, 28};
inline constexpr term::KeyPair kEsc{27, 1};
inline constexpr term::KeyPair kBackspace{8, 14};
// Keys without a character have ascii 0, so only the scan code tells them apart.
inline constexpr term::KeyPair kF1{0, 59};
inline constexpr term::KeyPair kUp{0, 72};
inline constexpr term::KeyPair kDown{0, 80};
inline constexpr term::KeyPair kPgUp{0, 73};
inline constexpr term::KeyPair kPgDn{0, 81};
inline constexpr term::KeyPair kHome{0, 71};
inline constexpr term::KeyPair kEnd{0, 79};
inline constexpr term::KeyPair kCtrlPgUp{0, 132};
inline constexpr term::KeyPair kCtrlPgDn{0, 118};
// Ctrl with a letter gives its place in the alphabet: C is 3, X is 24.
inline constexpr term::KeyPair kCtrlC{3, 46};
inline constexpr term::KeyPair kCtrlE{5, 18};
inline constexpr term::KeyPair kCtrlQ{17, 16};
inline constexpr term::KeyPair kCtrlR{18, 19};
inline constexpr term::KeyPair kCtrlX{24, 45};

}  // namespace zek_test::keys
