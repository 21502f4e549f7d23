// Waiting for one key in the single-text form, for the widgets' key loops.
#pragma once

#include <string>

#include "common/console/Keys.h"
#include "common/console/console.h"

namespace console {

// Polls until a key comes and returns it as ReadKey would: one character, or
// code 0 followed by the scan code. Idles between polls instead of spinning.
inline std::string WaitKeyText() {
  return KeyText(WaitKeyPair());
}

}  // namespace console
