// The paged viewer of a text file: its line index, its key table and its pages.
#include "common/console/PagedFileView.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "common/console/Keys.h"
#include "common/datastore/LineReader.h"

namespace console {
namespace {

constexpr std::size_t kIndexReadSize = 256 * 1024;

// The first 80 characters of the line that starts at a 1-based offset: one more
// byte than shown is enough to see a CR LF that ends the line at column 80.
std::string ReadLineHead(dosfs::File& file, std::uint32_t offset) {
  std::array<char, kPageCols + 1> buffer{};
  file.Seek(offset - 1);
  const std::size_t got = file.Read(buffer.data(), buffer.size());
  std::string_view bytes(buffer.data(), got);
  const std::size_t end = bytes.find("\r\n");
  if (end != std::string_view::npos) bytes = bytes.substr(0, end);
  return std::string(bytes.substr(0, kPageCols));
}

}  // namespace

bool BuildLineIndex(dosfs::File& file, std::size_t maxLines, LineIndex& index) {
  index.clear();
  file.Seek(0);
  datastore::LineReader reader(file, kIndexReadSize);
  std::string_view line;
  // Only CR LF ends a line here: what follows a lone LF belongs to the same line.
  bool lineStarts = true;
  while (reader.NextView(line)) {
    if (lineStarts) {
      if (index.size() == maxLines) return false;
      if (reader.LineStart() + 1 > std::numeric_limits<std::uint32_t>::max()) return false;
      index.push_back(static_cast<std::uint32_t>(reader.LineStart() + 1));
    }
    lineStarts = reader.EndedWithCrLf();
  }
  return true;
}

ViewerKey DecodeViewerKey(KeyPair key, bool upDownKeys) {
  if (key.ascii == keys::kEsc.ascii) return ViewerKey::Esc;
  if (key.ascii != 0) return ViewerKey::Other;
  switch (key.scan) {
    case keys::kUp.scan:
      return upDownKeys ? ViewerKey::Up : ViewerKey::Other;
    case keys::kDown.scan:
      return upDownKeys ? ViewerKey::Down : ViewerKey::Other;
    case keys::kPgUp.scan:
      return ViewerKey::PgUp;
    case keys::kPgDn.scan:
      return ViewerKey::PgDn;
    case keys::kHome.scan:
      return ViewerKey::Home;
    case keys::kEnd.scan:
      return ViewerKey::End;
    default:
      return ViewerKey::Other;
  }
}

PageMove MovePage(ViewerKey key, int top, int lineCount) {
  constexpr int kLastRow = kPageRows - 1;
  switch (key) {
    case ViewerKey::Up:
      return {std::max(1, top - 1), top != 1};
    case ViewerKey::Down:
      if (top + 1 + kLastRow > lineCount) return {top, false};
      return {top + 1, true};
    case ViewerKey::PgUp:
      return {std::max(1, top - kPageRows), true};
    case ViewerKey::PgDn:
      // Past the end T still moves to the last full page, but the page stays.
      if (top + kPageRows > lineCount) return {lineCount - kLastRow, false};
      return {top + kPageRows, true};
    case ViewerKey::Home:
      return {1, true};
    case ViewerKey::End:
      if (lineCount - kLastRow < 1) return {1, false};
      return {lineCount - kLastRow, true};
    case ViewerKey::Esc:
    case ViewerKey::Other:
      break;
  }
  return {top, false};
}

void DrawPage(dosfs::File& file, const LineIndex& index, int top) {
  const std::uint8_t attr = MakeAttr(CurrentForeground(), CurrentBackground());
  const long long lineCount = static_cast<long long>(index.size());
  for (int row = 1; row <= kPageRows; ++row) {
    const long long line = static_cast<long long>(top) + row - 1;
    std::string text;
    if (line >= 1 && line <= lineCount)
      text = ReadLineHead(file, index[static_cast<std::size_t>(line - 1)]);
    text.resize(kPageCols, ' ');
    Locate(row, 1, 0);
    WriteText(text, row, 1, attr);
  }
}

void WritePagedViewNotice(std::string_view lead, int keyHintColumn) {
  using namespace colours;
  std::string line(lead);
  line.resize(static_cast<std::size_t>(keyHintColumn - 1), ' ');
  line += "Pgdn/Pgup/Esc/Home/End";
  const std::uint8_t attr = MakeAttr(kLightCyan, kBlue);
  WriteText(std::string(term::kCols, ' '), term::kRows, 1, attr);
  WriteText(line, term::kRows, 1, attr);
}

void RunPagedView(dosfs::File& file, const LineIndex& index, bool upDownKeys) {
  // Bounded so that T + 24 cannot overflow; real indexes are far smaller.
  const int lineCount = static_cast<int>(std::min<std::size_t>(
      index.size(), static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)));
  int top = 1;
  DrawPage(file, index, top);
  for (;;) {
    const ViewerKey key = DecodeViewerKey(WaitKeyPair(), upDownKeys);
    if (key == ViewerKey::Esc) return;
    const PageMove move = MovePage(key, top, lineCount);
    top = move.top;
    if (move.redraw) DrawPage(file, index, top);
  }
}

}  // namespace console
