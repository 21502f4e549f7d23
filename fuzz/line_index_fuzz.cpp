// Fuzzes the paged viewer's line index over a file and the pages drawn from it: only
// CR LF ends a line, each line starts at the 1-based offset after the previous end, the
// offsets rise and stay within the file, the index is refused exactly when the file has
// more lines than allowed, and each row of a page shows its line up to the CR LF, cut
// to 80 columns. Files reach past the 64 KiB the index reads at a time, so that a CR LF
// can fall across two reads.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/PagedFileView.h"
#include "common/console/console.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"
#include "platform/dosfs/dosfs.h"

namespace fs = std::filesystem;

namespace {

using fuzz::Check;

constexpr std::string_view kListFile = "LIST.DAT";
constexpr std::size_t kReadBlock = 64 * 1024;

// The 1-based start of every line of bytes.
std::vector<std::uint32_t> LineStarts(std::string_view bytes) {
  std::vector<std::uint32_t> starts;
  for (std::size_t at = 0; at < bytes.size();) {
    starts.push_back(static_cast<std::uint32_t>(at + 1));
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string_view::npos) break;
    at = end + 2;
  }
  return starts;
}

std::string RowText(std::string_view bytes, std::uint32_t start) {
  std::string_view line = bytes.substr(start - 1);
  line = line.substr(0, line.find("\r\n"));
  std::string row(line.substr(0, console::kPageCols));
  row.resize(console::kPageCols, ' ');
  return row;
}

void CheckPage(std::string_view bytes, const console::LineIndex& index, int top) {
  for (int row = 1; row <= console::kPageRows; ++row) {
    const long long line = static_cast<long long>(top) + row - 1;
    const std::string expected = line >= 1 && line <= static_cast<long long>(index.size())
                                     ? RowText(bytes, index[static_cast<std::size_t>(line - 1)])
                                     : std::string(console::kPageCols, ' ');
    for (int col = 1; col <= console::kPageCols; ++col) {
      Check(console::CellAt(row, col).ch == static_cast<std::uint8_t>(expected[col - 1]));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dosfs::ConfigureDrives("D=" + fuzz::TempFolderRemovedAtExit("zek-index-fuzz").string());
  return 0;
}

// Byte 0: the most lines allowed (255: no limit); byte 1, bit 0: the rest starts byte 2
// bytes before the end of the first 64 KiB (the bytes before it are "x"); byte 3: the
// page's top line, counted from 24 lines before the first; then the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t maxLines =
      data[0] == 255 ? std::numeric_limits<std::size_t>::max() : std::size_t{data[0]};
  std::string bytes(data[1] & 1 ? kReadBlock - data[2] : 0, 'x');
  bytes.append(reinterpret_cast<const char*>(data) + 4, size - 4);
  dosfs::WriteWholeFile(kListFile, bytes);

  dosfs::File file(kListFile, dosfs::OpenMode::Read);
  console::LineIndex index;
  const bool built = console::BuildLineIndex(file, maxLines, index);
  const std::vector<std::uint32_t> starts = LineStarts(bytes);
  Check(built == (starts.size() <= maxLines));
  if (!built) return 0;
  Check(index == starts);
  for (std::size_t i = 0; i < index.size(); ++i) {
    Check(index[i] >= 1 && index[i] <= bytes.size());
    if (i > 0) Check(index[i] > index[i - 1] && bytes.substr(index[i] - 3, 2) == "\r\n");
  }

  const int top = static_cast<int>(data[3]) - console::kPageRows;
  console::DrawPage(file, index, top);
  CheckPage(bytes, index, top);
  return 0;
}
