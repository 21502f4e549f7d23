// The picker's key table over the list view state, in the order of the table
// the picker is documented by.
#include "common/dialogs/PickerList.h"

#include <algorithm>
#include <array>

namespace dialogs {

namespace {

struct KeyRow {
  std::uint8_t ascii;
  std::uint8_t scan;  // tested only for extended keys (ascii 0)
  PickerKey key;
};

constexpr std::array<KeyRow, 15> kKeyTable{{
    {0, 72, PickerKey::Up},
    {5, 0, PickerKey::Up},  // Ctrl-E
    {0, 80, PickerKey::Down},
    {24, 0, PickerKey::Down},  // Ctrl-X
    {0, 73, PickerKey::PgUp},
    {18, 0, PickerKey::PgUp},  // Ctrl-R
    {0, 81, PickerKey::PgDn},
    {3, 0, PickerKey::PgDn},  // Ctrl-C
    {0, 71, PickerKey::Home},
    {0, 79, PickerKey::End},
    {0, 132, PickerKey::CtrlPgUp},
    {0, 118, PickerKey::CtrlPgDn},
    {17, 0, PickerKey::CtrlQ},
    {13, 0, PickerKey::Enter},
    {27, 0, PickerKey::Esc},
}};

// The bar on the last name of the page, or on row K when the page is full.
int LastRowBar(const PickerView& v) {
  return v.first + v.rows > v.count ? v.count - v.first + 1 : v.rows;
}

}  // namespace

PickerKey DecodePickerKey(console::KeyPair key) {
  for (const KeyRow& row : kKeyTable) {
    if (key.ascii == row.ascii && (row.ascii != 0 || key.scan == row.scan)) return row.key;
  }
  return PickerKey::Other;
}

PickerKey DecodeAfterCtrlQ(console::KeyPair key) {
  if (key.ascii == 3) return PickerKey::CtrlPgDn;
  if (key.ascii == 18) return PickerKey::CtrlPgUp;
  return PickerKey::Other;
}

PickerView MovePicker(PickerKey key, PickerView v) {
  const int k = v.rows;
  switch (key) {
    case PickerKey::Up:
      if (v.bar > 1)
        --v.bar;
      else if (v.first > 1)
        --v.first;
      break;
    case PickerKey::Down:
      if (v.bar < k && v.first + v.bar - 1 < v.count)
        ++v.bar;
      else if (v.first + k - 1 < v.count)
        ++v.first;
      break;
    case PickerKey::PgUp:
      if (v.first > k)
        v.first -= k;
      else if (v.first > 1)
        v.first = 1;
      break;
    case PickerKey::PgDn:
      if (v.first + 2 * k - 1 < v.count)
        v.first += k;
      else
        v.first = std::max(v.count - k + 1, 1);
      v.first = std::min(v.first, v.count);
      if (v.first + v.bar - 1 >= v.count) v.bar = v.count - v.first + 1;
      break;
    case PickerKey::Home:
      if (v.bar > 1) v.bar = 1;
      break;
    case PickerKey::End:
      v.bar = LastRowBar(v);
      break;
    case PickerKey::CtrlPgUp:
      if (v.first > 1 || v.bar > 1) {
        v.first = 1;
        v.bar = 1;
      }
      break;
    case PickerKey::CtrlPgDn:
      v.first = std::max(v.count - k + 1, 1);
      v.bar = LastRowBar(v);
      break;
    case PickerKey::CtrlQ:
    case PickerKey::Enter:
    case PickerKey::Esc:
    case PickerKey::Other:
      break;
  }
  return v;
}

bool PickerRedraws(PickerKey key, const PickerView& before, const PickerView& after) {
  return key == PickerKey::End || key == PickerKey::CtrlPgDn || before.first != after.first ||
         before.bar != after.bar;
}

}  // namespace dialogs
