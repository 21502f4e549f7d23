// Scripted keys for driving the widgets headless: letters as typed, named keys
// by their (ascii, scan) pairs.
#pragma once

#include <string_view>
#include <vector>

#include "common/console/Keys.h"
#include "platform/terminal/Backend.h"

namespace keyscript {

using namespace console::keys;

inline void Type(std::vector<term::KeyPair>& keys, std::string_view text) {
  for (char ch : text) keys.push_back(Char(ch));
}

inline term::HeadlessOptions Script(const std::vector<term::KeyPair>& keys) {
  term::HeadlessOptions options;
  for (const term::KeyPair& key : keys) options.keys.push_back({key, 1});
  return options;
}

}  // namespace keyscript
