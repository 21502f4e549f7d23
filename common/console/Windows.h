// Framed windows, panels, the raised dialog frame and the centring helpers.
// None of them saves or restores the screen: callers keep what lies underneath.
#pragma once

#include <string_view>

namespace console {

// How DrawFramedWindow draws its window.
struct WindowLook {
  // 1 single, 2 double, 3 double sides, 4 double top and bottom, 5 half blocks,
  // anything else blank.
  int style = 0;
  int fg = 0, bg = 0;  // the frame
  // 0 draws at once; otherwise the window opens from its centre, with
  // RetraceDelay(explode) between frames when explode is above 0.
  int explode = 0;
  // 0 none, above 0 shade characters in that attribute at the left, -1 black and -2
  // dark grey painted at the left, -3 or less dark grey painted at the right.
  int shadow = 0;
  int titleFg = 0;  // the title's colour, on bg
};

// WINDMAN: draws a framed window around the interior rectangle (top, left)-(bottom, right)
// directly into the cells; never moves the cursor. The title is cut to fit between
// brackets.
void DrawFramedWindow(int top, int left, int bottom, int right, const WindowLook& look,
                      std::string_view title, int page = 0, bool fast = true);

// Raised single-line frame (light top and left, dark right and bottom edges) in
// the cyan dialog colours; the interior is left alone. Leaves the colour 0 on 3.
void DrawDialogFrame(int top, int left, int right, int bottom);

// How DrawPanel draws its panel.
struct PanelLook {
  int fg = 0, bg = 0;    // the frame and the interior
  int shadowColour = 0;  // 0 or more: a shade shadow right and below in it; below 0 none
  int grow = 0;          // 0 draws at once, 1-3 open it from its centre first
};

// Double-line panel over the outer rectangle with a separator two rows above its
// bottom; the title (dropped when longer than right - left - 4) sits on the top
// border.
void DrawPanel(int top, int left, int bottom, int right, const PanelLook& look,
               std::string_view title);

// Prints text centred on an 80-column row and ends the line.
void CenterLine(std::string_view text, int row);
// Prints text centred between two columns and ends the line; prints nothing when
// it does not fit (rightCol - leftCol below its length).
void CenterBetween(std::string_view text, int row, int leftCol, int rightCol);

}  // namespace console
