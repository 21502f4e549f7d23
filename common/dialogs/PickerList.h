// The picker's list mechanics: which name is on the first row, which row holds
// the highlight bar, and how each key of the picker moves them. No drawing and
// no I/O, so the key table can be checked case by case.
#pragma once

#include "common/console/console.h"

namespace dialogs {

struct PickerView {
  int rows = 1;   // K: rows of the list
  int first = 1;  // number of the name on the first row
  int bar = 1;    // row (1 to K) of the highlight bar
  int count = 0;  // names in the table
  bool operator==(const PickerView&) const = default;
};

enum class PickerKey {
  Up,
  Down,
  PgUp,
  PgDn,
  Home,
  End,
  CtrlPgUp,
  CtrlPgDn,
  CtrlQ,  // a prefix: the next key decides (Ctrl-C or Ctrl-R)
  Enter,
  Esc,
  Other,
};

// The picker's key for a key in the pair form.
PickerKey DecodePickerKey(console::KeyPair key);
// The key after Ctrl-Q: Ctrl-C acts as Ctrl-PgDn, Ctrl-R as Ctrl-PgUp, anything
// else as nothing.
PickerKey DecodeAfterCtrlQ(console::KeyPair key);

// The view after a moving key (Up to CtrlPgDn); any other key leaves it as it is.
PickerView MovePicker(PickerKey key, PickerView view);

// Whether the list is drawn again after the key: when first or bar changed, and
// after End and Ctrl-PgDn always.
bool PickerRedraws(PickerKey key, const PickerView& before, const PickerView& after);

}  // namespace dialogs
