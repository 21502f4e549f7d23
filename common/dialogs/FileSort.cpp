// The name table's entry form and its quicksort: an explicit stack of pending
// ranges, the larger part pushed and the smaller one sorted at once, so the
// stack never holds more than log2(count) ranges.
#include <array>
#include <utility>

#include "common/dialogs/NameTable.h"
#include "platform/text/Ascii.h"

namespace dialogs {

std::string TableName(std::string name, bool directory) {
  for (char& ch : name) ch = directory ? ascii::ToUpper(ch) : ascii::ToLower(ch);
  name.resize(kNameWidth, ' ');
  return name;
}

void SortNames(NameTable& names, int count) {
  if (count <= 1) return;
  struct Range {
    int low, high;  // 1-based, inclusive
  };
  // Enough for 65536 entries; the table holds at most 2048.
  std::array<Range, 16> stack{};
  std::size_t pending = 0;
  stack[pending++] = {1, count};
  auto entry = [&names](int n) -> std::string& { return names[static_cast<std::size_t>(n - 1)]; };

  while (pending > 0) {
    auto [low, high] = stack[--pending];
    while (low < high) {
      const std::string pivot = entry((low + high) / 2);
      int i = low;
      int j = high;
      do {
        while (entry(i) < pivot) ++i;
        while (pivot < entry(j)) --j;
        if (i <= j) {
          std::swap(entry(i), entry(j));
          ++i;
          --j;
        }
      } while (i <= j);
      // Push the larger part when it still needs sorting; go on with the smaller.
      if (j - low > high - i) {
        if (j > low) stack[pending++] = {low, j};
        low = i;
      } else {
        if (high > i) stack[pending++] = {i, high};
        high = j;
      }
    }
  }
}

}  // namespace dialogs
