// The screen as plain text, for logs and scripts: what a user would have read.
#include "platform/terminal/Backend.h"
#include "platform/terminal/Cp437.h"

namespace term {
namespace {

// Taking the row by value lets its trailing spaces be cut here; a blank row adds just its newline.
void AppendRow(std::string& out, std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  out += row;
  out += '\n';
}

std::string Glyph(std::uint8_t code) {
  std::string out;
  // Code 0 reads as a space, so transparent cells of the graphics text grid are trimmed like
  // blanks.
  AppendUtf8(out, code == 0 ? U' ' : Cp437ToUnicode(code));
  return out;
}

}  // namespace

std::string ScreenText(const ScreenModel& model) {
  std::string text;
  for (int row = 0; row < kRows; ++row) {
    std::string line;
    for (int col = 0; col < (model.graphics ? kGraphicsCols : kCols); ++col) {
      const std::uint8_t code = model.graphics ? model.graphicsText[row * kGraphicsCols + col].ch
                                               : model.cells[row * kCols + col].ch;
      line += code == ' ' ? std::string(" ") : Glyph(code);
    }
    AppendRow(text, std::move(line));
  }
  // Blank rows at the bottom go: "A\n\n\n" becomes "A\n". An all-blank screen still yields one
  // "\n".
  while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n')
    text.pop_back();
  return text;
}

}  // namespace term
