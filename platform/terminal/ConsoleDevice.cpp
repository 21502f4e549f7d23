// Conversion of console-device bytes for the terminal's own ANSI interpreter.
#include "platform/terminal/ConsoleDevice.h"

#include <algorithm>
#include <cstdint>

#include "platform/terminal/Cp437.h"
#include "platform/terminal/ScreenModel.h"

namespace term {
namespace {

constexpr char kEsc = 27;
constexpr int kTabStop = 8;
// The cursor's place, colours and origin mode, saved and restored (DECSC, DECRC).
constexpr std::string_view kSaveCursor = "\x1b\x37";
constexpr std::string_view kRestoreCursor = "\x1b\x38";

bool IsConsoleControl(std::uint8_t b) {
  return b == 7 || b == 8 || b == 9 || b == 10 || b == 13;
}

// Length of the CSI sequence at text[start] ("ESC [" parameters, intermediates, final), or 0.
std::size_t CsiLength(std::string_view text, std::size_t start) {
  if (start + 1 >= text.size() || text[start + 1] != '[') return 0;
  std::size_t i = start + 2;
  auto at = [&text](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  while (i < text.size() && at(i) >= 0x30 && at(i) <= 0x3F) ++i;
  while (i < text.size() && at(i) >= 0x20 && at(i) <= 0x2F) ++i;
  if (i < text.size() && at(i) >= 0x40 && at(i) <= 0x7E) return i + 1 - start;
  return 0;
}

// The sequences a PC's ANSI driver draws with: cursor moves, erasing, colours, saving
// and restoring the cursor. The others would change the terminal's modes or keyboard,
// ask it for replies that arrive as typed keys, or wipe its history ("CSI 3 J").
bool IsDrawingSequence(std::string_view csi) {
  const std::string_view parameters = csi.substr(2, csi.size() - 3);
  if (parameters.find_first_not_of("0123456789;:") != std::string_view::npos) return false;
  const char finalByte = csi.back();
  if (finalByte == 'J') return parameters.find('3') == std::string_view::npos;
  return std::string_view("ABCDHfKmsu").find(finalByte) != std::string_view::npos;
}

std::string CursorTo(int row, int col) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

// The parameter at index (counted from 0) of "CSI p0;p1... X", 1 when missing or 0.
int Parameter(std::string_view csi, int index) {
  const std::string_view parameters = csi.substr(2, csi.size() - 3);
  std::size_t at = 0;
  for (int n = 0; n < index; ++n) {
    at = parameters.find(';', at);
    if (at == std::string_view::npos) return 1;
    ++at;
  }
  int value = 0;
  for (; at < parameters.size() && parameters[at] >= '0' && parameters[at] <= '9'; ++at)
    value = value < 1000 ? value * 10 + (parameters[at] - '0') : value;
  return value == 0 ? 1 : value;
}

// The erase's part of the screen: "CSI J" and "CSI 0J" from the cursor to the end, 1 to
// the cursor, 2 all of it.
int ErasedPart(std::string_view csi) {
  int part = 0;
  for (std::size_t at = 2; at < csi.size() && csi[at] >= '0' && csi[at] <= '9'; ++at)
    part = part < 1000 ? part * 10 + (csi[at] - '0') : part;
  return part;
}

// The console device's bytes as they are sent, for a screen `left` columns in whose
// cursor column is kept in `column`.
struct DeviceWriter {
  std::string& out;
  int left;
  std::string_view statusLine;
  ConsoleDeviceColumn& column;

  // The cursor to a column of the screen, 0-based, and no wrap pending.
  void ToColumn(int col) {
    out += "\x1b[" + std::to_string(left + col + 1) + "G";
    column.col = col;
  }

  // The column a move starts from: the last one while a wrap is pending.
  int From() const { return column.col < kCols ? column.col : kCols - 1; }

  void CarriageReturn() {
    out += '\r';
    if (left > 0) out += "\x1b[" + std::to_string(left) + "C";
    column.col = 0;
  }

  void Glyph(std::uint8_t b) {
    if (column.col >= kCols) {  // past column 80 the text goes on in the next row
      CarriageReturn();
      out += '\n';
    }
    AppendUtf8(out, Cp437ToUnicode(b));
    ++column.col;
  }

  void Control(std::uint8_t b) {
    switch (b) {
      case '\r':
        CarriageReturn();
        return;
      case '\t': {
        // The terminal's own stops count from its edge, the screen's from the border.
        const int stop = (From() / kTabStop + 1) * kTabStop;
        if (stop < kCols && left % kTabStop == 0) {
          out += '\t';
          column.col = stop;
        } else {
          ToColumn(std::min(stop, kCols - 1));
        }
        return;
      }
      case '\b':
        if (column.col == 0) return;
        if (column.col < kCols) {
          out += '\b';
          --column.col;
        } else {
          ToColumn(kCols - 2);
        }
        return;
      case '\n':
        out += '\n';
        if (column.col >= kCols) ToColumn(kCols - 1);
        return;
      default:
        out += static_cast<char>(b);
    }
  }

  void Drawing(std::string_view csi) {
    const char finalByte = csi.back();
    switch (finalByte) {
      case 'J':
        if (ErasedPart(csi) == 2) {
          // Deleting every line of the scroll region blanks it without touching the row
          // below.
          out += CursorTo(1, left + 1) + "\x1b[" + std::to_string(kConsoleDeviceRows) + "M" +
                 CursorTo(1, left + 1);
          column.col = 0;
          return;
        }
        out.append(csi);
        if (ErasedPart(csi) == 0) out.append(statusLine);
        return;
      case 'H':
      case 'f': {
        const int col = std::min(Parameter(csi, 1), kCols) - 1;
        out += CursorTo(Parameter(csi, 0), left + col + 1);
        column.col = col;
        return;
      }
      case 'C':
        ToColumn(std::min(From() + Parameter(csi, 0), kCols - 1));
        return;
      case 'D':
        ToColumn(std::max(From() - Parameter(csi, 0), 0));
        return;
      case 's':
        out.append(csi);
        column.saved = column.col;
        return;
      case 'u':
        out.append(csi);
        column.col = column.saved;
        if (column.col >= kCols) ToColumn(kCols - 1);
        return;
      case 'A':
      case 'B':
        out.append(csi);
        if (column.col >= kCols) ToColumn(kCols - 1);
        return;
      default:
        out.append(csi);
    }
  }
};

// The SGR sequence of a cell's look, from the terminal's defaults up.
std::string LookSequence(const CellLook& look, const TerminalAbilities& abilities) {
  std::string sgr = "\x1b[0";
  if (look.bold) sgr += ";1";
  if (look.blink) sgr += ";5";
  if (look.reverse) sgr += ";7";
  if (abilities.colour) {
    sgr += ";" + std::to_string(look.fg < 8 ? 30 + look.fg : 90 + look.fg - 8);
    sgr += ";" + std::to_string(look.bg < 8 ? 40 + look.bg : 100 + look.bg - 8);
  }
  return sgr + "m";
}

}  // namespace

std::string StatusLineText(const TermFrame& frame, int top, int left,
                           const TerminalAbilities& abilities) {
  // Origin mode goes, or row 25 could not be reached; the restore brings it back.
  std::string out = std::string(kSaveCursor) + "\x1b[?6l" + CursorTo(top + kRows, left + 1);
  std::string shownLook;
  for (int col = 0; col < kCols; ++col) {
    const TermCell& cell = frame[(kRows - 1) * kCols + col];
    const std::string look = LookSequence(LookOf(cell, abilities), abilities);
    if (look != shownLook) out += look;
    shownLook = look;
    AppendUtf8(out, cell.glyph);
  }
  return out + std::string(kRestoreCursor);
}

std::string ConsoleDeviceText(std::string_view cp437, ConsoleDeviceColumn& column, int left,
                              std::string_view statusLine) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 2);
  DeviceWriter writer{out, left, statusLine, column};
  for (std::size_t i = 0; i < cp437.size();) {
    const auto b = static_cast<std::uint8_t>(cp437[i]);
    if (b == kEsc) {
      if (const std::size_t length = CsiLength(cp437, i)) {
        const std::string_view csi = cp437.substr(i, length);
        if (IsDrawingSequence(csi)) writer.Drawing(csi);
        i += length;
        continue;
      }
    }
    if (IsConsoleControl(b))
      writer.Control(b);
    else
      writer.Glyph(b);
    ++i;
  }
  return out;
}

}  // namespace term
