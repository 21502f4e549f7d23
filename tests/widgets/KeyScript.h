// Scripted keys for driving the widgets headless: letters as typed, named keys
// by their (ascii, scan) pairs.
#pragma once

#include <string_view>
#include <vector>

#include "platform/terminal/Backend.h"

namespace keyscript {

constexpr term::KeyPair kEnter{13, 28};
constexpr term::KeyPair kEsc{27, 1};
constexpr term::KeyPair kBackspace{8, 14};
constexpr term::KeyPair kUp{0, 72};
constexpr term::KeyPair kDown{0, 80};
constexpr term::KeyPair kHome{0, 71};
constexpr term::KeyPair kEnd{0, 79};
constexpr term::KeyPair kPgUp{0, 73};
constexpr term::KeyPair kPgDn{0, 81};

inline term::KeyPair Char(char ch) {
  return {static_cast<std::uint8_t>(ch), 0};
}

inline void Type(std::vector<term::KeyPair>& keys, std::string_view text) {
  for (char ch : text) keys.push_back(Char(ch));
}

inline term::HeadlessOptions Script(const std::vector<term::KeyPair>& keys) {
  term::HeadlessOptions options;
  for (const term::KeyPair& key : keys) options.keys.push_back({key, 1});
  return options;
}

}  // namespace keyscript
