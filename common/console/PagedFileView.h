// The read-only paged viewer of a text file: 24 rows of 80 columns drawn from
// the file at the offset of the top line, moved by PgUp, PgDn, Home, End (and
// Up and Down where the caller allows them) until Esc. Only the line offsets
// are held in memory; every page is read from the file when it is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/console/console.h"
#include "platform/dosfs/dosfs.h"

namespace console {

// Line i (from 0) of the file starts at the 1-based byte offset LineIndex[i].
using LineIndex = std::vector<std::uint32_t>;

constexpr int kPageRows = 24;
constexpr int kPageCols = 80;

// Builds the index of a file read from its start: the first line at offset 1,
// each next line at the previous start + the previous line's length + 2 (lines
// end with CR LF; the last one may end at the end of the file). False when the
// file has more than maxLines lines or an offset does not fit in 32 bits; read
// faults are raised as dosfs::DosFault.
bool BuildLineIndex(dosfs::File& file, std::size_t maxLines, LineIndex& index);

enum class ViewerKey { Esc, Up, Down, PgUp, PgDn, Home, End, Other };

// Esc and the extended keys the viewer knows; Up and Down only when allowed.
ViewerKey DecodeViewerKey(KeyPair key, bool upDownKeys);

struct PageMove {
  int top;      // the new top line T
  bool redraw;  // whether the page is drawn again
};

// The viewer's key table for top line `top` of a file of `lineCount` lines.
// Esc and unknown keys keep T and draw nothing.
PageMove MovePage(ViewerKey key, int top, int lineCount);

// Draws rows 1-24 from line `top` on in the current colour with the cursor
// hidden: each line cut or filled to 80 columns, rows past the end empty.
void DrawPage(dosfs::File& file, const LineIndex& index, int top);

// Row 25 of a paged view in light cyan on blue: the lead text (program name and
// notice), blanks, and the key hint "Pgdn/Pgup/Esc/Home/End" from keyHintColumn.
void WritePagedViewNotice(std::string_view lead, int keyHintColumn);

// Draws from line 1, then handles keys until Esc.
void RunPagedView(dosfs::File& file, const LineIndex& index, bool upDownKeys);

}  // namespace console
