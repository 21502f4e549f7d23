// Terminal input bytes to PC keys: a pure decoder with no I/O. Bytes go in one
// at a time; a key comes out as soon as its sequence is complete. A lone Esc
// (or a sequence cut short) stays pending until the caller reports that the
// terminal went quiet, so Esc is told apart from the start of a function key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/Backend.h"

namespace term {

// The longest escape sequence taken as one key; longer input is taken as typed bytes.
constexpr std::size_t kMaxKeySequence = 32;

// How long the terminal must stay quiet before pending bytes are resolved.
constexpr int kKeySequenceTimeoutMs = 30;

struct KeyDecoder {
  std::vector<std::uint8_t> pending;  // the unfinished sequence, never over kMaxKeySequence
};

// Feeds one byte; the keys it completes are appended to keys.
void FeedKeyByte(KeyDecoder& decoder, std::uint8_t byte, std::vector<KeyPair>& keys);

// The terminal went quiet: the pending bytes become keys (a lone Esc becomes Esc).
void ResolvePendingKeys(KeyDecoder& decoder, std::vector<KeyPair>& keys);

inline bool HasPendingKeyBytes(const KeyDecoder& decoder) {
  return !decoder.pending.empty();
}

// Text typed outside the terminal (a word on a command line) as the decoder would have
// given its characters: valid UTF-8 reduced to code page 437 as typed keys are (what
// the code page cannot hold dropped); text that is no UTF-8 as its bytes stand.
std::string TypedTextToCp437(std::string_view text);

}  // namespace term
