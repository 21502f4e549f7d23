// Framed windows drawn into the cells, panels and the dialog frame drawn through
// the cursor, and the two centring helpers.
#include "common/console/Windows.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/console/console.h"

namespace console {

namespace {

// The eight frame characters of a style, in the order of the frame table.
struct FrameStyle {
  char topLeft, top, topRight, leftSide, rightSide, bottomLeft, bottom, bottomRight;
};

// The explicit cast is needed because the braces in the style table would reject codes above 127
// as narrowing where char is signed.
constexpr char Glyph(int code) {
  return static_cast<char>(code);
}

FrameStyle StyleFor(int style) {
  static constexpr std::array<FrameStyle, 6> kStyles{{
      {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
      {Glyph(218), Glyph(196), Glyph(191), Glyph(179), Glyph(179), Glyph(192), Glyph(196),
       Glyph(217)},
      {Glyph(201), Glyph(205), Glyph(187), Glyph(186), Glyph(186), Glyph(200), Glyph(205),
       Glyph(188)},
      {Glyph(214), Glyph(196), Glyph(183), Glyph(186), Glyph(186), Glyph(211), Glyph(196),
       Glyph(189)},
      {Glyph(213), Glyph(205), Glyph(184), Glyph(179), Glyph(179), Glyph(212), Glyph(205),
       Glyph(190)},
      {Glyph(220), Glyph(220), Glyph(220), Glyph(221), Glyph(222), Glyph(223), Glyph(223),
       Glyph(223)},
  }};
  // A style outside 1 to 5 uses the blank entry, so the index stays within the table and the frame
  // cells are still written, as spaces.
  return style >= 1 && style <= 5 ? kStyles[static_cast<std::size_t>(style)] : kStyles[0];
}

// The rectangle is the window's inside, with the frame one cell further out. For rows 5 to 8 and
// columns 10 to 30, a shadow of -3 or less paints columns 32 and 33 on rows 5 to 9, then row 10
// from column 11 to 33. Other nonzero values fall on the left: columns 7 and 8 on the same rows,
// then row 10 from column 7 to 29. A positive value is itself the attribute for glyph 176, while
// -1 and -2 paint attributes 0 and 8 without text.
void DrawShadow(const Rect& r, int shadow, int page, bool fast) {
  if (shadow == 0) return;
  if (shadow <= -3) {
    PaintAttr(r.top, r.right + 2, r.bottom + 1, r.right + 3, 8, page, fast);
    PaintAttr(r.bottom + 2, r.left + 1, r.bottom + 2, r.right + 3, 8, page, fast);
    return;
  }
  if (shadow > 0) {
    const auto attr = static_cast<std::uint8_t>(shadow);
    for (int row = r.top; row <= r.bottom + 1; ++row)
      WriteTextInRow(std::string(2, Glyph(176)), row, r.left - 3, attr, page, fast);
    WriteTextInRow(
        std::string(static_cast<std::size_t>(std::max(0, r.right - r.left + 3)), Glyph(176)),
        r.bottom + 2, r.left - 3, attr, page, fast);
    return;
  }
  const std::uint8_t attr = shadow == -1 ? 0 : 8;
  PaintAttr(r.top, r.left - 3, r.bottom + 1, r.left - 2, attr, page, fast);
  PaintAttr(r.bottom + 2, r.left - 3, r.bottom + 2, r.right - 1, attr, page, fast);
}

// Every line stays in its row: cells off the screen are dropped, never wrapped.
void DrawWindowAt(const Rect& r, const FrameStyle& style, std::uint8_t attr, std::uint8_t titleAttr,
                  int shadow, std::string_view title, int page, bool fast) {
  const auto w = static_cast<std::size_t>(std::max(0, r.right - r.left + 1));
  std::string topLine = style.topLeft + std::string(w, style.top) + style.topRight;
  const std::string middleLine = style.leftSide + std::string(w, ' ') + style.rightSide;
  const std::string bottomLine =
      style.bottomLeft + std::string(w, style.bottom) + style.bottomRight;
  // At least four characters are required because the size is unsigned and the subtraction below
  // would wrap. An inner width of 10 makes topLine 12 long and cuts the title to 8, so the
  // brackets and title fill the inner width and both corners survive.
  if (!title.empty() && topLine.size() >= 4) {
    const std::string cut(title.substr(0, topLine.size() - 4));
    topLine.replace(1, cut.size() + 2, "[" + cut + "]");
    WriteTextInRow(topLine, r.top - 1, r.left - 1, attr, page, fast);
    // The title is written a second time to give it its own colour; it starts at left + 1 because
    // the opening bracket sits at left.
    WriteTextInRow(cut, r.top - 1, r.left + 1, titleAttr, page, fast);
  } else {
    WriteTextInRow(topLine, r.top - 1, r.left - 1, attr, page, fast);
  }
  for (int row = r.top; row <= r.bottom; ++row)
    WriteTextInRow(middleLine, row, r.left - 1, attr, page, fast);
  WriteTextInRow(bottomLine, r.bottom + 1, r.left - 1, attr, page, fast);
  DrawShadow(r, shadow, page, fast);
}

// Moves value toward target by step without passing it.
int StepToward(int value, int target, int step) {
  return value > target ? std::max(target, value - step) : std::min(target, value + step);
}

std::string Repeat(int count, int code) {
  return std::string(static_cast<std::size_t>(std::max(0, count)), Glyph(code));
}

// An empty double frame over the rectangle, as the panel's opening frames show it.
void PrintOpeningFrame(const Rect& r) {
  // Unlike in DrawWindowAt, the rectangle here includes the frame. Opening frames may have left
  // equal to right, making inner -1, which Repeat and the max below turn into an empty run.
  const int inner = r.right - r.left - 1;
  PrintLineAt(r.top, r.left, Glyph(201) + Repeat(inner, 205) + Glyph(187));
  for (int row = r.top + 1; row < r.bottom; ++row)
    PrintLineAt(
        row, r.left,
        Glyph(186) + std::string(static_cast<std::size_t>(std::max(0, inner)), ' ') + Glyph(186));
  PrintLineAt(r.bottom, r.left, Glyph(200) + Repeat(inner, 205) + Glyph(188));
}

// The last three rows are fixed: a divider, one text row and the bottom edge. With top 5 and
// bottom 15, the plain sides fill rows 6 to 12, the divider is on 13 and the text row on 14.
void PrintPanelRows(const Rect& r) {
  const int inner = r.right - r.left - 1;
  const std::string side =
      Glyph(186) + std::string(static_cast<std::size_t>(std::max(0, inner)), ' ') + Glyph(186);
  PrintLineAt(r.top, r.left, Glyph(201) + Repeat(inner, 205) + Glyph(187));
  for (int row = r.top + 1; row <= r.bottom - 3; ++row) PrintLineAt(row, r.left, side);
  PrintLineAt(r.bottom - 2, r.left, Glyph(199) + Repeat(inner, 196) + Glyph(182));
  PrintLineAt(r.bottom - 1, r.left, side);
  PrintLineAt(r.bottom, r.left, Glyph(200) + Repeat(inner, 205) + Glyph(188));
}

// Opens the panel from its centre: the sides move by the grow style's step, the
// top and bottom by one row, one frame shown per step.
void AnimatePanel(const Rect& panel, int grow) {
  // Style 1 matches the step to the panel's shape: rows 5 to 15 and columns 10 to 70 give 60 / 10
  // = 6, so sides and edges both arrive after five frames. Style 3 keeps a step of 1.
  int step = 1;
  if (grow == 1 && panel.bottom > panel.top)
    step = std::max(1, (panel.right - panel.left) / (panel.bottom - panel.top));
  else if (grow == 2)
    step = 3;
  Rect now{panel.top + (panel.bottom - panel.top) / 2, panel.left + (panel.right - panel.left) / 2,
           0, 0};
  now.bottom = now.top;
  now.right = now.left;
  // Growth may stop one cell short of the panel's edge, since DrawPanel prints the full panel
  // afterwards.
  while (now.left > panel.left + 1 || now.top > panel.top + 1) {
    if (now.left > panel.left) now.left -= step;
    if (now.right < panel.right) now.right = std::min(panel.right, now.right + step);
    if (now.top > panel.top) --now.top;
    if (now.bottom < panel.bottom) ++now.bottom;
    // A step that does not divide the distance can carry the left side past its goal; both sides
    // then snap to their final columns together.
    if (now.left < panel.left) {
      now.left = panel.left;
      now.right = panel.right;
    }
    if (now.top < panel.top) {
      now.top = panel.top;
      now.bottom = panel.bottom;
    }
    PrintOpeningFrame(now);
    PresentFrame();
  }
}

}  // namespace

void DrawFramedWindow(int top, int left, int bottom, int right, const WindowLook& look,
                      std::string_view title, int page, bool fast) {
  // The names bind by position, so they must follow the field order of WindowLook.
  const auto [style, fg, bg, explode, shadow, titleFg] = look;
  const std::uint8_t attr = MakeAttr(fg, bg);
  const std::uint8_t titleAttr = MakeAttr(titleFg, bg);
  const FrameStyle frame = StyleFor(style);
  const Rect final{top, left, bottom, right};
  if (explode == 0) {
    DrawWindowAt(final, frame, attr, titleAttr, shadow, title, page, fast);
    return;
  }
  const int w = right - left + 1;
  const int h = bottom - top + 1;
  // An even height or width makes the starting edges cross by one: rows 5 to 14 start with top 10
  // and bottom 9. StepToward moves an edge either way, so this needs no special case.
  Rect now{top + h / 2, left + w / 2, bottom - h / 2, right - w / 2};
  int rowStep = 1;
  int colStep = 1;
  // The shorter dimension moves one cell a frame and the longer by their rounded ratio, so both
  // finish at about the same time: width 66 and height 10 give (5 + 66) / 10 = 7.
  if (w < h)
    rowStep = w > 0 ? (w / 2 + h) / w : 1;
  else
    colStep = h > 0 ? (h / 2 + w) / h : 1;
  rowStep = std::max(1, rowStep);
  colStep = std::max(1, colStep);
  // Testing at the end draws a 1 by 1 window once, although it starts at its final size. The loop
  // can end on exact equality because StepToward never passes its target and the steps are at
  // least 1.
  do {
    now.top = StepToward(now.top, top, rowStep);
    now.bottom = StepToward(now.bottom, bottom, rowStep);
    now.left = StepToward(now.left, left, colStep);
    now.right = StepToward(now.right, right, colStep);
    DrawWindowAt(now, frame, attr, titleAttr, shadow, title, page, fast);
    if (explode > 0)
      RetraceDelay(explode);
    else
      PresentFrame();
  } while (!(now == final));
}

// The argument order is top, left, right, bottom, with right before bottom unlike the other window
// calls here. Only the frame cells are printed; the inside is left as it was.
void DrawDialogFrame(int top, int left, int right, int bottom) {
  const int w = right - left;
  SetColor(11, 3);
  PrintAt(top, left, Glyph(218) + Repeat(w - 1, 196));
  SetColor(0, 3);
  PrintAt(top, right, std::string(1, Glyph(191)));
  for (int row = top + 1; row <= bottom - 1; ++row) {
    SetColor(11, 3);
    PrintAt(row, left, std::string(1, Glyph(179)));
    SetColor(0, 3);
    PrintAt(row, right, std::string(1, Glyph(179)));
  }
  SetColor(11, 3);
  PrintAt(bottom, left, std::string(1, Glyph(192)));
  SetColor(0, 3);
  PrintAt(bottom, left + 1, Repeat(w - 1, 196) + Glyph(217));
}

void DrawPanel(int top, int left, int bottom, int right, const PanelLook& look,
               std::string_view title) {
  const auto [fg, bg, shadowColour, grow] = look;
  // A title that does not fit is dropped whole, not cut: with left 10 and right 30 the limit is 16
  // characters.
  if (static_cast<int>(title.size()) > right - left - 4) title = {};
  const Rect panel{top, left, bottom, right};
  SetColor(fg, bg);
  // Any other grow value skips the body, leaving just the shadow and title to be drawn over what
  // is there.
  if (grow >= 0 && grow <= 3) {
    if (grow != 0) AnimatePanel(panel, grow);
    PrintPanelRows(panel);
  }
  if (shadowColour >= 0) {
    SetColor(shadowColour, 0);
    for (int row = top + 1; row <= bottom + 1; ++row) PrintAt(row, right + 1, Repeat(2, 176));
    PrintAt(bottom + 1, left + 2, Repeat(right - left, 176));
  }
  // This undoes the shadow's colour, so an untitled panel leaves fg on bg current; a titled one
  // leaves 11 on 5.
  SetColor(fg, bg);
  if (!title.empty()) {
    SetColor(11, 5);
    PrintAt(top, left + 1, Glyph(181) + std::string(title) + Glyph(198));
  }
}

void CenterLine(std::string_view text, int row) {
  // Texts of 79 or 80 characters would land on column 0; they start at column 1.
  const int col = (80 - static_cast<int>(text.size())) / 2;
  PrintLineAt(row, std::max(1, col), text);
}

void CenterBetween(std::string_view text, int row, int leftCol, int rightCol) {
  const int length = static_cast<int>(text.size());
  // A text wider than the gap is not printed at all. One that fits exactly starts at leftCol and
  // ends one column before rightCol.
  if (rightCol - leftCol < length) return;
  PrintLineAt(row, leftCol + (rightCol - leftCol - length) / 2, text);
}

}  // namespace console
