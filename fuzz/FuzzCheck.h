// The fuzzers' check of a property: a violated one stops the run as a crash, so
// libFuzzer keeps the input that broke it.
#pragma once

namespace fuzz {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace fuzz
