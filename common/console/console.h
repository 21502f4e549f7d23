// The console layer every program draws with: cursor output in a current colour,
// direct cell writes, whole-screen and region copies, the graphics mode, screen
// images, the keyboard in both key forms and waits measured in clock ticks.
// Rows and columns count from 1. All state is program-wide, as the programs are
// single-threaded; timed work (the clock) runs from the waits and key polls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/Backend.h"
#include "platform/terminal/ScreenModel.h"

namespace console {

using term::Cell;
using term::KeyPair;
using ScreenBuffer = term::CellPage;  // a screen save buffer: 2000 cells
using RegionBuffer = std::vector<Cell>;

constexpr int kKeep = -1;  // an omitted argument of Locate and SetColor

// A rectangle of cells, its corner cells included.
struct Rect {
  int top, left, bottom, right;
  bool operator==(const Rect&) const = default;
};

// The sixteen text colours by their PC numbers; a foreground plus kBlink blinks.
namespace colours {
enum Colour : int {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};
constexpr int kBlink = 16;
}  // namespace colours

// ---- Lifecycle --------------------------------------------------------------

// Starts the console on the terminal when standard output is a tty, otherwise
// headless with no keys (key waits end at once) printing the final screen at End().
void Start();
// Starts headless with scripted keys; tests read the screen back with Screen().
void StartHeadless(term::HeadlessOptions options, term::HeadlessRecord* record = nullptr);
// Presents the last screen and gives the terminal back (or prints the final screen).
void End();
bool Started();

// The model as it stands (tests, effects and the clock read it).
const term::ScreenModel& Screen();
// Shows the model now; waits and key polls do this by themselves.
void PresentFrame();
void Bell(int times = 1);

// ---- Cursor output ----------------------------------------------------------

void Locate(int row = kKeep, int col = kKeep, int cursorVisible = kKeep);
void SetColor(int fg = kKeep, int bg = kKeep, int border = kKeep);
void Print(std::string_view text);
void PrintLine(std::string_view text = {});
// Text printed at a position: Locate, then Print or PrintLine, in the current colour,
// or in fg on bg after SetColor.
void PrintAt(int row, int col, std::string_view text);
void PrintAt(int row, int col, int fg, int bg, std::string_view text);
void PrintLineAt(int row, int col, std::string_view text);
void ClearScreen(int mode = 0);
void SetTextWindow(int top, int bottom);
void ResetTextWindow();
int CursorRow();
int CursorCol();
int CurrentForeground();
int CurrentBackground();
std::uint8_t ScreenChar(int row, int col);
void SetTextMode();
// 320 x 200 four colours; background is the colour shown for pixel colour 0.
void SetGraphicsMode(int background = 0, int palette = 1);
bool InGraphicsMode();
void PlotPoint(int x, int y, int colour);
void DrawLine(int x1, int y1, int x2, int y2, int colour);
// Throws dosfs::DosFault (53 for a missing file).
void LoadScreenImage(std::string_view dosFileName);
// For pictures that only decorate: a file that is missing or cannot be read leaves the
// screen cleared, and the program goes on.
void LoadScreenImageOrBlank(std::string_view dosFileName);

// ---- Direct cell operations (page is always 0; fast has no visible effect) --
// Each clips to the page: cells outside rows 1-25 and columns 1-80 are neither
// written nor read (a cell off the page reads as a blank).

std::uint8_t MakeAttr(int fg, int bg);
void SplitAttr(std::uint8_t attr, int& fg, int& bg);
// Consecutive cells from (row, col), on to the next row past column 80.
void WriteText(std::string_view text, int row, int col, std::uint8_t attr, int page = 0,
               bool fast = true);
// As WriteText within the one row: what runs past column 80 is dropped too.
void WriteTextInRow(std::string_view text, int row, int col, std::uint8_t attr, int page = 0,
                    bool fast = true);
void PaintAttr(int top, int left, int bottom, int right, std::uint8_t attr, int page = 0,
               bool fast = true);
void Recolor(std::uint8_t fromAttr, std::uint8_t toAttr);
void SaveScreen(ScreenBuffer& buffer, int page = 0, bool fast = true);
void RestoreScreen(const ScreenBuffer& buffer, int page = 0, bool fast = true);
// The cells of the rectangle that lie on the page: the size of its region buffer.
int RegionCells(int top, int left, int bottom, int right);
void SaveRegion(RegionBuffer& buffer, int top, int left, int bottom, int right, int page = 0,
                bool fast = true);
void RestoreRegion(const RegionBuffer& buffer, int top, int left, int bottom, int right,
                   int page = 0, bool fast = true);
void ScrollWindowUp(int top, int left, int bottom, int right, int lines);
void ScrollWindowDown(int top, int left, int bottom, int right, int lines);
bool CursorVisible();
Cell CellAt(int row, int col);

// ---- Display offset into the 50-row area (screen effects) ------------------

void SetDisplayOffset(int offset);
int DisplayOffset();

// ---- Keyboard ---------------------------------------------------------------

// Empty when no key waits; one character; or code 0 then the scan code.
std::string ReadKey();
KeyPair PollKey();  // (0, 0) when no key waits
// As PollKey without presenting the screen: a loop that changes the screen at every
// step polls with it and presents at its own pace, so the terminal is not sent each step.
KeyPair PollKeyUnpresented();
KeyPair WaitKeyPair();
// As WaitKeyPair, but gives up with (0, 0) once the given ticks pass without a key:
// the idle timers of the key loops.
KeyPair WaitKeyPairFor(std::uint64_t ticks);
// Keys handed to the program so far: a program that reads none between two events has
// had no word from the user in between.
std::uint64_t KeysRead();
void FlushKeys();

// ---- Waiting and time -------------------------------------------------------

void Pause(int ticks);
void WaitTicks(int n);
void RetraceDelay(int n);
std::uint64_t TickCount();
term::TimeOfDay TimeOfDay();

// Work run between the steps of the program: at every wait and key poll, with the
// current tick count (the on-screen clock). One handler; nullptr removes it.
using TickHandler = void (*)(std::uint64_t ticks);
void SetTickHandler(TickHandler handler);

// ---- Handing the terminal to others ----------------------------------------

// Leaves the screen to another program (the DOS shell, the archiver) and takes it back.
void SuspendScreen();
void ResumeScreen();
// Writes bytes through the console device "CONS:" (the terminal's own ANSI interpreter).
void WriteConsoleDevice(std::string_view bytes);

}  // namespace console
