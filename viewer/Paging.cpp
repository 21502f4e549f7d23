// Paging arithmetic and the display form of a line.
#include "viewer/Paging.h"

#include <algorithm>

#include "platform/terminal/ScreenModel.h"

namespace viewer {
namespace {

constexpr std::size_t kTabStop = 8;

// The first line of the full page that ends with lastLine.
constexpr int FirstLineOfPage(int lastLine) {
  return lastLine - kPageLines + 1;
}
// The cursor the page is filled after so that it begins with firstLine.
constexpr int CursorBefore(int firstLine) {
  return firstLine - 1;
}

}  // namespace

// From cursor 23 of 100 lines the result is 22, so the next page shows 23 to 45. Of 40 lines it is
// 17: the page shows 18 to 40.
int PageDownCursor(int lineCursor, int lineCount) {
  --lineCursor;
  if (lineCursor + kPageLines >= lineCount) lineCursor = lineCount - kPageLines;
  return lineCursor;
}

int PageUpCursor(int lineCursor) {
  return std::max(CursorBefore(FirstLineOfPage(FirstLineOfPage(lineCursor))), 0);
}

int ScrollUpCursor(int lineCursor) {
  return std::max(CursorBefore(FirstLineOfPage(lineCursor) - 1), 0);
}

int LastPageScrollUpCursor(int lineCursor, int pageRow) {
  return lineCursor - pageRow - 1;
}

int ScrollDownCursor(int lineCursor) {
  return CursorBefore(FirstLineOfPage(lineCursor) + 1);
}

int LastPageCursor(int lineCount) {
  return lineCount - kPageLines;
}

std::string DisplayLine(std::string_view line) {
  const std::size_t width = term::kCols;
  std::string shown;
  shown.reserve(std::min(line.size(), width));
  for (const char c : line) {
    if (shown.size() >= width) break;
    if (c == '\t') {
      // A tab after 3 columns adds 5 blanks; one already on a stop adds 8.
      shown.append(kTabStop - shown.size() % kTabStop, ' ');
    } else {
      shown += c;
    }
  }
  if (shown.size() > width) shown.resize(width);
  return shown;
}

}  // namespace viewer
