// Fuzzes the console device's filter of the bytes a message sends to the terminal:
// whatever they hold, the terminal receives valid UTF-8 in which every Esc begins one
// of the drawing sequences of a PC's ANSI driver, taken from the message in its order,
// or the erase of the rows above the status line that stands for "ESC [2J"; and no other
// control code but BEL, BS, TAB, LF and CR. On a screen standing in from the terminal's
// edge (the first byte chooses by how much), every position lies on that screen and
// every glyph lands on it, as a terminal wider than the screen would place it, whether
// the text comes in one write or two.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/terminal/ConsoleDevice.h"

namespace {

using fuzz::Check;

// The length of the drawing sequence at text[at] (an Esc), or 0 when it is none.
std::size_t DrawingSequenceLength(std::string_view text, std::size_t at) {
  if (text.substr(at, 2) != "\x1b[") return 0;
  std::size_t end = at + 2;
  while (end < text.size() &&
         std::string_view("0123456789;:").find(text[end]) != std::string_view::npos)
    ++end;
  if (end == text.size()) return 0;
  const std::string_view parameters = text.substr(at + 2, end - at - 2);
  const char final = text[end];
  const bool drawing = std::string_view("ABCDGHfKmsu").find(final) != std::string_view::npos ||
                       (final == 'J' && parameters.find('3') == std::string_view::npos);
  return drawing ? end + 1 - at : 0;
}

// The length of the UTF-8 sequence at text[at] and its code point; 0 when it is invalid.
std::size_t Utf8Length(std::string_view text, std::size_t at, char32_t& code) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsPassedControl(char32_t code) {
  return code == 7 || code == 8 || code == 9 || code == 10 || code == 13;
}

std::string Home(int left) {
  return "\x1b[1;" + std::to_string(left + 1) + "H";
}

// The first parameter of "ESC [p;...X", 0 when it names none.
int FirstParameter(std::string_view csi) {
  int value = 0;
  for (std::size_t i = 2; i < csi.size() && csi[i] >= '0' && csi[i] <= '9'; ++i)
    value = value < 100000 ? value * 10 + (csi[i] - '0') : value;
  return value;
}

// The column of a cursor position "ESC [r;cH" (or f); 1 when it names none.
int PositionColumn(std::string_view csi) {
  const std::size_t semicolon = csi.find(';');
  if (semicolon == std::string_view::npos) return 1;
  int col = 0;
  for (std::size_t i = semicolon + 1; i < csi.size() && csi[i] >= '0' && csi[i] <= '9'; ++i)
    col = col < 100000 ? col * 10 + (csi[i] - '0') : col;
  return col == 0 ? 1 : col;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int left = data[0] % 3 == 0 ? 0 : data[0] % 3 == 1 ? 1 : 8;
  const std::string_view message(reinterpret_cast<const char*>(data) + 1, size - 1);
  term::ConsoleDeviceColumn column;
  const std::size_t half = message.size() / 2;
  const std::string sent = term::ConsoleDeviceText(message.substr(0, half), column, left) +
                           term::ConsoleDeviceText(message.substr(half), column, left);
  const std::string erase = Home(left) + "\x1b[24M" + Home(left);
  const std::string lineStart = "\r\x1b[" + std::to_string(left) + "C";
  std::size_t fromInMessage = 0;
  int col = left;  // 0-based, on a terminal wide enough never to wrap or stop
  int saved = left;
  for (std::size_t at = 0; at < sent.size();) {
    Check(col >= left && col <= left + 80);
    if (sent.compare(at, erase.size(), erase) == 0) {
      at += erase.size();
      col = left;
      continue;
    }
    if (sent[at] == '\r') {
      if (left > 0) Check(sent.compare(at, lineStart.size(), lineStart) == 0);
      at += left > 0 ? lineStart.size() : 1;
      col = left;
      continue;
    }
    if (sent[at] == '\x1b') {
      const std::size_t length = DrawingSequenceLength(sent, at);
      Check(length > 0);
      const std::string_view csi = std::string_view(sent).substr(at, length);
      // The whole screen's erase never reaches the terminal, the status line with it.
      Check(csi.back() != 'J' || FirstParameter(csi) != 2);
      // Sideways moves are made absolute, so only rows move relatively.
      Check(csi.back() != 'C' && csi.back() != 'D');
      if (csi.back() == 'H' || csi.back() == 'f') {
        col = PositionColumn(csi) - 1;
        Check(col >= left && col < left + 80);
      } else if (csi.back() == 'G') {
        col = FirstParameter(csi) - 1;
        Check(col >= left && col < left + 80);
      } else {
        const std::size_t found = message.find(csi, fromInMessage);
        Check(found != std::string_view::npos);
        fromInMessage = found + length;
        if (csi.back() == 's') saved = col;
        if (csi.back() == 'u') col = saved;
      }
      at += length;
      continue;
    }
    char32_t code = 0;
    const std::size_t length = Utf8Length(sent, at, code);
    Check(length > 0);
    Check(code >= 0x20 || IsPassedControl(code));
    Check(code != 0x7F && (code < 0x80 || code > 0x9F));
    if (code == '\t') {
      col = (col / 8 + 1) * 8;
      Check(col < left + 80);
    } else if (code == '\b') {
      Check(col > left);
      --col;
    } else if (code >= 0x20) {
      Check(col < left + 80);  // every glyph lands on the screen
      ++col;
    }
    at += length;
  }
  return 0;
}
