// A tiny program on the real terminal backend for the end-to-end tests: box
// glyphs and colours, the keys it receives echoed on its screen, and ways out.
// Keys: q ends it normally, t by SIGTERM, s by SIGSEGV; c erases the console device's
// rows and writes a line there, and r takes the screen back; z runs a shell command with the
// terminal handed over and reports the tty mode it found; g shows a picture; w
// sleeps for an hour, which the next key must end.
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/terminal/Backend.h"

namespace {

void Write(term::ScreenModel& model, int row, int col, std::string_view text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size(); ++i)
    model.cells[(row - 1) * term::kCols + col - 1 + static_cast<int>(i)] = {
        static_cast<std::uint8_t>(text[i]), attr};
}

void DrawPicture(term::ScreenModel& model) {
  model.graphics = true;
  model.palette = 1;
  model.background = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) model.pixels[y * term::kPixelWidth + x] = 1;
  const std::string_view text = "ZEK";
  for (std::size_t i = 0; i < text.size(); ++i)
    model.graphicsText[11 * term::kGraphicsCols + 1 + static_cast<int>(i)] = {
        static_cast<std::uint8_t>(text[i]), 3};
}

}  // namespace

int main() {
  std::unique_ptr<term::Backend> backend = term::MakeTerminalBackend();
  term::ScreenModel model;
  Write(model, 1, 1, "\xc9\xcd\xcd\xcd\xbb", 0x1F);
  Write(model, 2, 1,
        "\xba"
        "ZEK"
        "\xba",
        0x1F);
  Write(model, 3, 1, "\xc8\xcd\xcd\xcd\xbc", 0x1F);
  Write(model, 5, 1, "RED ON BROWN", 0x64);
  Write(model, 6, 1, "\x18\x19\x1a\x1b\xb0\xb2\xdb\xfe", 0x07);
  Write(model, 8, 1, "ready", 0x07);
  Write(model, 25, 1, "STATUS LINE", 0x02);
  model.cursorRow = 8;
  model.cursorCol = 6;
  backend->Present(model);
  int count = 0;
  for (;;) {
    term::KeyPair key;
    while (backend->NextKey(key)) {
      ++count;
      Write(model, 10, 1,
            "key #" + std::to_string(count) + ": " + std::to_string(key.ascii) + "," +
                std::to_string(key.scan) + "      ",
            0x07);
      switch (key.ascii) {
        case 'q':
          backend->Finish(model);
          return 0;
        case 't':
          std::raise(SIGTERM);
          break;
        case 's':
          std::raise(SIGSEGV);
          break;
        case 'c':
          backend->WriteConsoleDevice("\x1b[2J\x1b[31mconsole \xc9\xcd\xbb\x1b[0m\r\n");
          break;
        case 'r':
          backend->Resume();
          break;
        case 'z': {
          backend->Suspend();
          const int cooked =
              std::system("stty -a | grep -q -- ' icanon' && stty -a | grep -q -- ' echo '");
          backend->Resume();
          Write(model, 12, 1, cooked == 0 ? "child had a cooked tty" : "child had a raw tty", 0x07);
          break;
        }
        case 'g':
          DrawPicture(model);
          break;
        case 'w':
          Write(model, 12, 1, "sleeping", 0x07);
          backend->Present(model);
          backend->Sleep(3600ull * 1000 * 1000);
          break;
        default:
          break;
      }
    }
    backend->Present(model);
    backend->Sleep(10000);
  }
}
