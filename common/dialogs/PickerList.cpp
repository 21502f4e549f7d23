// The picker's key table over the list view state, in the order of the table
// the picker is documented by.
#include "common/dialogs/PickerList.h"

#include <algorithm>
#include <array>

#include "common/console/Keys.h"

namespace dialogs {

namespace {

namespace keys = console::keys;

// An ordinary key matches by its character alone, an extended key by its scan code.
struct KeyRow {
  console::KeyPair key;
  PickerKey action;
};

// Several keys share one action, so MovePicker needs just one case for each movement.
constexpr std::array<KeyRow, 15> kKeyTable{{
    {keys::kUp, PickerKey::Up},
    {keys::kCtrlE, PickerKey::Up},
    {keys::kDown, PickerKey::Down},
    {keys::kCtrlX, PickerKey::Down},
    {keys::kPgUp, PickerKey::PgUp},
    {keys::kCtrlR, PickerKey::PgUp},
    {keys::kPgDn, PickerKey::PgDn},
    {keys::kCtrlC, PickerKey::PgDn},
    {keys::kHome, PickerKey::Home},
    {keys::kEnd, PickerKey::End},
    {keys::kCtrlPgUp, PickerKey::CtrlPgUp},
    {keys::kCtrlPgDn, PickerKey::CtrlPgDn},
    {keys::kCtrlQ, PickerKey::CtrlQ},
    {keys::kEnter, PickerKey::Enter},
    {keys::kEsc, PickerKey::Esc},
}};

// The bar on the last name of the page, or on row K when the page is full.
int LastRowBar(const PickerView& v) {
  // With 12 rows and 30 names, first 25 gives 37 > 30 and so bar 6; first 10 gives a full page and
  // bar 12.
  return v.first + v.rows > v.count ? v.count - v.first + 1 : v.rows;
}

}  // namespace

PickerKey DecodePickerKey(console::KeyPair key) {
  for (const KeyRow& row : kKeyTable) {
    // Extended keys all carry character 0, so only the scan code tells them apart. For other keys
    // the scan code is ignored.
    if (key.ascii == row.key.ascii && (row.key.ascii != 0 || key.scan == row.key.scan))
      return row.action;
  }
  return PickerKey::Other;
}

PickerKey DecodeAfterCtrlQ(console::KeyPair key) {
  // Keys other than these two are swallowed: they do not act with their usual meaning after
  // Ctrl-Q.
  if (key.ascii == keys::kCtrlC.ascii) return PickerKey::CtrlPgDn;
  if (key.ascii == keys::kCtrlR.ascii) return PickerKey::CtrlPgUp;
  return PickerKey::Other;
}

PickerView MovePicker(PickerKey key, PickerView v) {
  const int k = v.rows;
  switch (key) {
    case PickerKey::Up:
      // The bar moves within the page first; the list scrolls only once the bar is on the edge
      // row. Down works the same way.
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
      // The bar keeps its row. With 12 rows, first goes from 19 to 7 and then to 1.
      if (v.first > k)
        v.first -= k;
      else if (v.first > 1)
        v.first = 1;
      break;
    case PickerKey::PgDn:
      // Moves a whole page only if names remain beyond the new page; otherwise the last page is
      // shown full. With 12 rows and 30 names, first goes 1, 13, 19.
      if (v.first + 2 * k - 1 < v.count)
        v.first += k;
      else
        v.first = std::max(v.count - k + 1, 1);
      // Matters for an empty table only, where it makes first 0 and the next line sets bar to 1.
      v.first = std::min(v.first, v.count);
      if (v.first + v.bar - 1 >= v.count) v.bar = v.count - v.first + 1;
      break;
    case PickerKey::Home:
      // Home stays on the page shown; Ctrl-PgUp is the key that returns to name 1.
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
      // Must be set before the bar, since LastRowBar reads it. With 12 rows, 30 names give first
      // 19 and bar 12; 5 names give first 1 and bar 5.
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
