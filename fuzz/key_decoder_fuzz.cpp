// Random bytes and quiet moments into the key decoder: it must never crash or
// hang, never hold more than one sequence's bytes, and give only real keys
// (an extended key always has its scan code).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/terminal/KeyDecoder.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckKeys(const std::vector<term::KeyPair>& keys, std::size_t from) {
  Check(keys.size() - from <= term::kMaxKeySequence);
  for (std::size_t i = from; i < keys.size(); ++i) Check(keys[i].ascii != 0 || keys[i].scan != 0);
}

}  // namespace

// The input is read in pairs: a control byte (bit 0: the terminal goes quiet
// first) and the byte the terminal sends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  term::KeyDecoder decoder;
  std::vector<term::KeyPair> keys;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    std::size_t before = keys.size();
    if (data[i] & 1) {
      term::ResolvePendingKeys(decoder, keys);
      Check(!term::HasPendingKeyBytes(decoder));
      CheckKeys(keys, before);
      before = keys.size();
    }
    term::FeedKeyByte(decoder, data[i + 1], keys);
    Check(decoder.pending.size() < term::kMaxKeySequence);
    CheckKeys(keys, before);
  }
  const std::size_t before = keys.size();
  term::ResolvePendingKeys(decoder, keys);
  Check(!term::HasPendingKeyBytes(decoder));
  CheckKeys(keys, before);
  return 0;
}
