// Conversion of console-device bytes for the terminal's own ANSI interpreter.
#include "platform/terminal/ConsoleDevice.h"

#include <cstdint>

#include "platform/terminal/Cp437.h"
#include "platform/terminal/ScreenModel.h"

namespace term {
namespace {

constexpr char kEsc = 27;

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

// A drawing sequence as it is sent for a screen `left` columns in.
void AppendDrawing(std::string& out, std::string_view csi, int left) {
  const char finalByte = csi.back();
  if (finalByte == 'J' && Parameter(csi, 0) == 2) {
    // Deleting every line of the scroll region blanks it without touching the row below.
    out += CursorTo(1, left + 1) + "\x1b[" + std::to_string(kConsoleDeviceRows) + "M" +
           CursorTo(1, left + 1);
    return;
  }
  if (left > 0 && (finalByte == 'H' || finalByte == 'f')) {
    const int col = Parameter(csi, 1) < kCols ? Parameter(csi, 1) : kCols;
    out += CursorTo(Parameter(csi, 0), col + left);
    return;
  }
  out.append(csi);
}

}  // namespace

std::string ConsoleDeviceText(std::string_view cp437, int left) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 2);
  const std::string carriageReturn =
      left > 0 ? "\r\x1b[" + std::to_string(left) + "C" : std::string("\r");
  for (std::size_t i = 0; i < cp437.size();) {
    const auto b = static_cast<std::uint8_t>(cp437[i]);
    if (b == kEsc) {
      if (const std::size_t length = CsiLength(cp437, i)) {
        const std::string_view csi = cp437.substr(i, length);
        if (IsDrawingSequence(csi)) AppendDrawing(out, csi, left);
        i += length;
        continue;
      }
    }
    if (b == '\r')
      out += carriageReturn;
    else if (IsConsoleControl(b))
      out += static_cast<char>(b);
    else
      AppendUtf8(out, Cp437ToUnicode(b));
    ++i;
  }
  return out;
}

}  // namespace term
