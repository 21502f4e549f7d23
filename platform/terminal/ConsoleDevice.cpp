// Conversion of console-device bytes for the terminal's own ANSI interpreter.
#include "platform/terminal/ConsoleDevice.h"

#include <cstdint>

#include "platform/terminal/Cp437.h"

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

}  // namespace

std::string ConsoleDeviceText(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 2);
  for (std::size_t i = 0; i < cp437.size();) {
    const auto b = static_cast<std::uint8_t>(cp437[i]);
    if (b == kEsc) {
      if (const std::size_t length = CsiLength(cp437, i)) {
        const std::string_view csi = cp437.substr(i, length);
        if (IsDrawingSequence(csi)) out.append(csi);
        i += length;
        continue;
      }
    }
    if (IsConsoleControl(b))
      out += static_cast<char>(b);
    else
      AppendUtf8(out, Cp437ToUnicode(b));
    ++i;
  }
  return out;
}

}  // namespace term
