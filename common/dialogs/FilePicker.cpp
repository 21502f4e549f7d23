// The picker's window, list drawing and key loop over the list mechanics of
// PickerList.h.
#include "common/dialogs/FilePicker.h"

#include "common/console/Windows.h"
#include "common/console/console.h"
#include "common/dialogs/PickerList.h"
#include "common/files/DirServices.h"

namespace dialogs {

namespace {

// Wide enough for a 12-character DOS name with a space on either side; kNoFiles is also exactly 14
// characters and fills the row.
constexpr int kInteriorWidth = 14;
constexpr char kScrollBar = static_cast<char>(178);
constexpr char kUpArrow = static_cast<char>(24);
constexpr char kDownArrow = static_cast<char>(25);
constexpr std::string_view kNoFiles = "...no files...";

// The search's attribute mask: read-only, hidden and system files are listed too.
constexpr int kListedAttributes = 7;
// The viewer's picker: cyan frame (3), green names (2), black on green bar (32),
// yellow title, opening from its centre.
constexpr PickerLook kViewerPicker{.top = 10,
                                   .left = 11,
                                   .bottom = 21,
                                   .style = 4,
                                   .frameAttr = 3,
                                   .itemAttr = 2,
                                   .barAttr = 32,
                                   .titleFg = console::colours::kYellow,
                                   .explode = 20,
                                   .shadow = 0};

// The cells the window covers: its frame, and the shadow DrawFramedWindow draws for the
// shadow value (left and below for -2 and above, right and below for -3 and below).
console::Rect CoveredRegion(int top, int left, int bottom, int shadow) {
  // For top 10, left 11, bottom 21 and no shadow, right is 24 and the region is rows 9 to 22,
  // columns 10 to 25. A shadow of 2 stretches it to row 23 and column 8.
  const int right = left + kInteriorWidth - 1;
  console::Rect r{top - 1, left - 1, bottom + 1, right + 1};
  if (shadow != 0) r.bottom = bottom + 2;
  if (shadow > 0 || shadow == -1 || shadow == -2) r.left = left - 3;
  if (shadow <= -3) r.right = right + 3;
  return r;
}

struct ListColours {
  std::uint8_t frame, item, bar;
};

void DrawList(const NameTable& names, const PickerView& v, int top, int left,
              const ListColours& colours) {
  if (v.count == 0) {
    console::WriteText(kNoFiles, top, left, colours.bar);
    return;
  }
  // This is the column of the window's right border, so the scroll bar replaces part of the frame
  // and leaves the names' width alone.
  const int barColumn = left + kInteriorWidth;
  const int bottom = top + v.rows - 1;
  if (v.count > v.rows) {
    for (int row = top; row <= bottom; ++row)
      console::WriteText(std::string(1, kScrollBar), row, barColumn, colours.frame);
    // The arrows are written after the bar because they replace its end cells. Each shows only
    // when names lie hidden on its side.
    if (v.first > 1) console::WriteText(std::string(1, kUpArrow), top, barColumn, colours.frame);
    if (v.first + v.rows - 1 < v.count)
      console::WriteText(std::string(1, kDownArrow), bottom, barColumn, colours.frame);
  }
  for (int j = 1; j <= v.rows; ++j) {
    // Rows and names both count from 1: with first 5, row 3 shows name 7, at index 6. Rows past
    // the last name are filled with blanks.
    const int i = v.first + j - 1;
    const std::string text = i <= v.count ? " " + names[static_cast<std::size_t>(i - 1)] + " "
                                          : std::string(kInteriorWidth, ' ');
    console::WriteText(text, top + j - 1, left, j == v.bar ? colours.bar : colours.item);
  }
}

std::string WithoutTrailingSpaces(std::string name) {
  // For a name of spaces only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // name is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

// Runs the key loop; the chosen name, or empty when the user cancelled.
std::string ChooseName(const NameTable& names, PickerView view, int top, int left,
                       const ListColours& colours) {
  DrawList(names, view, top, left, colours);
  for (;;) {
    PickerKey key = DecodePickerKey(console::WaitKeyPair());
    // Ctrl-Q is a prefix: the key after it decides the command, so a second key pair is waited
    // for.
    if (key == PickerKey::CtrlQ) key = DecodeAfterCtrlQ(console::WaitKeyPair());
    if (key == PickerKey::Esc) return {};
    if (key == PickerKey::Enter) {
      // With no files there is no name to index, so Enter acts like a cancel.
      if (view.count == 0) return {};
      // Both first and bar count from 1, hence the 2: first 5 and bar 3 give index 6, the name
      // DrawList shows under the bar.
      return WithoutTrailingSpaces(names[static_cast<std::size_t>(view.first + view.bar - 2)]);
    }
    const PickerView next = MovePicker(key, view);
    // The test needs the view both before and after the move, so it must run before view is
    // overwritten.
    const bool redraw = PickerRedraws(key, view, next);
    view = next;
    if (redraw) DrawList(names, view, top, left, colours);
  }
}

}  // namespace

NameTable ListNames(std::string_view spec, int attrFilter) {
  NameTable names;
  // One buffer serves the whole search: FindFirst fills it and FindNext is handed the same one.
  // Any nonzero result ends the loop, so a spec without matches gives an empty table.
  files::EntryBuffer entry(files::kEntryBufferSize, ' ');
  for (int err = files::FindFirst(entry, spec, attrFilter);
       err == 0 && static_cast<int>(names.size()) < kMaxNames; err = files::FindNext(entry)) {
    // 16 is the DOS directory attribute bit.
    const bool directory = (files::EntryAttr(entry) & 16) != 0;
    names.push_back(TableName(files::EntryName(entry), directory));
  }
  return names;
}

void PickMatchingFile(std::string& spec, int attrFilter, const PickerLook& look,
                      std::string_view title) {
  // The names bind by position, so they must follow the order of PickerLook's fields.
  const auto [top, left, bottom, style, frameAttr, itemAttr, barAttr, titleFg, explode, shadow] =
      look;
  // The cursor is hidden only if it was showing, and the same flag decides at the end whether it
  // comes back.
  const bool cursorWasVisible = console::CursorVisible();
  if (cursorWasVisible) console::Locate(console::kKeep, console::kKeep, 0);

  NameTable names = ListNames(spec, attrFilter);
  const int count = static_cast<int>(names.size());
  SortNames(names, count);

  // The one rectangle serves both the save before drawing and the restore afterwards, so it has to
  // include the frame and the shadow or traces would stay on the screen.
  const console::Rect covered = CoveredRegion(top, left, bottom, shadow);
  console::RegionBuffer under;
  console::SaveRegion(under, covered.top, covered.left, covered.bottom, covered.right);

  int fg = 0;
  int bg = 0;
  console::SplitAttr(frameAttr, fg, bg);
  console::DrawFramedWindow(top, left, bottom, left + kInteriorWidth - 1,
                            {.style = style,
                             .fg = fg,
                             .bg = bg,
                             .explode = explode,
                             .shadow = shadow,
                             .titleFg = titleFg},
                            title);

  // The view opens at the first name with the bar on the top row; top 10 and bottom 21 give 12
  // rows.
  const PickerView view{bottom - top + 1, 1, 1, count};
  // The search pattern in spec is replaced by the chosen name, or emptied on cancel, so the
  // listing has to be made before this.
  spec = ChooseName(names, view, top, left, {frameAttr, itemAttr, barAttr});

  console::RestoreRegion(under, covered.top, covered.left, covered.bottom, covered.right);
  if (cursorWasVisible) console::Locate(console::kKeep, console::kKeep, 1);
}

void PickFile(std::string& spec, std::string_view title) {
  PickMatchingFile(spec, kListedAttributes, kViewerPicker, title);
}

}  // namespace dialogs
