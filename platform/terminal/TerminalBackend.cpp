// The real terminal through ncursesw: the screen model drawn cell by cell (only
// what changed) and centred on a larger terminal, raw input bytes decoded into PC
// keys, the tick clock, and the terminal handed over to other programs, to the
// console device and to the shell's job control.
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <stdexcept>
#include <string>

// Must stand before ncurses.h, or the header may leave out cchar_t, setcchar and mvadd_wch, which
// DrawCell needs.
#define NCURSES_WIDECHAR 1
#include <ncurses.h>

#include "platform/DosFault.h"
#include "platform/terminal/Backend.h"
#include "platform/terminal/ConsoleDevice.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/TerminalFrame.h"
#include "platform/terminal/TerminalLook.h"
#include "platform/terminal/TerminalRestore.h"
#include "platform/terminal/TerminfoProbe.h"
#include "platform/terminal/TickRate.h"

namespace term {
namespace {

using Clock = std::chrono::steady_clock;

// Set by the signal handler and cleared in FollowResize. The handler does no more than set it,
// because curses calls are not allowed inside a signal handler.
volatile sig_atomic_t g_resized = 0;

void OnWindowChange(int) {
  g_resized = 1;
}

// curses can be started once a process; a later backend resumes it.
bool g_cursesStarted = false;

// tigetstr answers null for a capability the terminal lacks and -1 for a name that is not a string
// capability; both become an empty string.
std::string TerminfoString(const char* name) {
  const char* text = tigetstr(const_cast<char*>(name));
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
  return text;
}

// Glyphs are sent as UTF-8, which is what terminals speak; a locale without it
// (LANG unset) would turn them into question marks.
void UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// write may take just part of the text, so the loop goes on with the rest. A signal such as a
// resize can interrupt it, which is retried; other failures throw a DosFault.
void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      throw dosfs::DosFault(dosfs::kDeviceIoError,
                            std::string("cannot write to the terminal: ") + std::strerror(errno));
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Ctrl-C and Ctrl-Z, which the raw terminal gives as keys.
constexpr std::uint8_t kCtrlC = 3;
constexpr std::uint8_t kCtrlZ = 26;
constexpr KeyPair kEscKey{27, 1};

// Ends the console device's scroll region and origin mode, and its colours.
constexpr std::string_view kConsoleDeviceEnd = "\x1b[r\x1b[?6l\x1b[0m";

std::string SizeNotice(int width, int height) {
  return "Please make this terminal at least 80 x 25 (now " + std::to_string(width) + " x " +
         std::to_string(height) + ").";
}

class TerminalBackend final : public Backend {
 public:
  TerminalBackend();
  ~TerminalBackend() override;

  void Present(const ScreenModel& model) override;
  bool NextKey(KeyPair& key) override;
  void DiscardTypeAhead() override;
  std::uint64_t Ticks() override;
  void Sleep(std::uint64_t microseconds) override;
  TimeOfDay Now() override;
  void Bell() override;
  void Suspend() override;
  void Resume() override;
  void WriteConsoleDevice(std::string_view bytes) override;
  void Finish(const ScreenModel& model) override;

 private:
  // Who holds the terminal. Drawing happens in kCurses alone; in kConsoleDevice curses has been
  // left but keys are still read; in kHandedOver input is left for the other program. Nothing
  // leads out of kFinished.
  enum class Screen { kCurses, kConsoleDevice, kHandedOver, kFinished };

  void SetScreen(Screen screen);
  void ReadInput();
  void StopForJobControl();
  bool EnterConsoleDevice();
  bool TooSmall() const { return LINES < kRows || COLS < kCols; }
  bool TakesInput() const {
    return screen_ == Screen::kCurses || screen_ == Screen::kConsoleDevice;
  }
  void FollowResize(bool force);
  void Draw();
  void DrawCell(int index);
  void ShowSizeNotice();
  short PairFor(int fg, int bg);
  void Restore();

  Screen screen_ = Screen::kCurses;
  TerminalAbilities abilities_;
  // Curses pair number by foreground and background, -1 while the pair is not made.
  std::array<std::array<short, 16>, 16> pairs_{};
  int nextPair_ = 1;

  TermFrame wanted_{};
  int top_ = 0;  // where the 80 x 25 screen stands on a larger terminal, 0-based
  int left_ = 0;
  int cursorRow_ = 0;  // 0-based terminal position, or -1 when hidden
  int cursorCol_ = 0;
  TermFrame shown_{};
  bool shownValid_ = false;
  int cursorShown_ = -1;               // curs_set state sent last, -1 unknown
  ConsoleDeviceColumn consoleColumn_;  // the console device's cursor, homed as it starts
  int noticeWidth_ = 0;                // the size the notice was shown for, 0 when none is shown
  int noticeHeight_ = 0;

  KeyDecoder decoder_;
  std::vector<KeyPair> decoded_;
  std::deque<KeyPair> keys_;
  Clock::time_point lastByte_{};
  // Never cleared once set: ReadInput then returns at once and Sleep stops polling.
  bool inputClosed_ = false;

  Clock::time_point start_ = Clock::now();
  double tickRate_ = TickRateFrom(std::getenv("ZEK_TICK_RATE"));
};

TerminalBackend::TerminalBackend() {
  termios original{};
  if (tcgetattr(STDIN_FILENO, &original) != 0)
    throw std::runtime_error("the terminal backend needs a terminal on standard input");
  ArmTerminalRestore(original);
  struct sigaction action {};
  action.sa_handler = OnWindowChange;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);

  UseUtf8Locale();
  set_escdelay(25);
  if (!g_cursesStarted) {
    if (!terminfo::TerminalCanShowScreen() || newterm(nullptr, stdout, stdin) == nullptr) {
      DisarmTerminalRestore();
      const char* name = std::getenv("TERM");
      throw std::runtime_error(std::string("cannot use this terminal (TERM=") + (name ? name : "") +
                               ")");
    }
    g_cursesStarted = true;
  } else {
    reset_prog_mode();
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  nodelay(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  if (has_colors() && start_color() == OK) {
    abilities_.sixteen = COLORS >= 16;
  } else {
    abilities_.colour = false;
  }
  abilities_.blink = !TerminfoString("blink").empty();
  for (auto& row : pairs_) row.fill(-1);
  pairs_[AnsiColourOfDos(7)][AnsiColourOfDos(0)] = 0;  // pair 0 is grey on black
  def_prog_mode();
  SetTerminalResetStrings(TerminfoString("sgr0"), TerminfoString("cnorm"), TerminfoString("rmcup"),
                          std::string(kConsoleDeviceEnd));
  FollowResize(true);
}

TerminalBackend::~TerminalBackend() {
  // After Finish the terminal is already restored and may belong to someone else, so it is not
  // touched twice.
  if (screen_ != Screen::kFinished) Restore();
}

// Changes the state and the restore code's view of it together; setting screen_ directly would let
// the two drift apart.
void TerminalBackend::SetScreen(Screen screen) {
  screen_ = screen;
  switch (screen) {
    case Screen::kCurses:
      SetRestoreScreen(RestoreScreen::kCurses);
      break;
    case Screen::kConsoleDevice:
      SetRestoreScreen(RestoreScreen::kConsoleDevice);
      break;
    case Screen::kHandedOver:
    case Screen::kFinished:
      SetRestoreScreen(RestoreScreen::kHandedOver);
      break;
  }
}

void TerminalBackend::Present(const ScreenModel& model) {
  wanted_ = ComposeFrame(model);
  // From a 1-based page row to a 0-based terminal row: row 20 with offset 5 gives 14, while row 3
  // gives -3 and hides the cursor.
  const int row = model.cursorRow - 1 - model.displayOffset;
  const bool visible = model.cursorVisible && !model.graphics && row >= 0 && row < kRows;
  cursorRow_ = visible ? row : -1;
  cursorCol_ = model.cursorCol < 1 ? 0 : model.cursorCol > kCols ? kCols - 1 : model.cursorCol - 1;
  if (screen_ != Screen::kCurses) return;  // shown when the terminal comes back
  FollowResize(false);
  Draw();
}

void TerminalBackend::ReadInput() {
  if (!TakesInput() || inputClosed_) return;
  std::uint8_t buffer[256];
  for (;;) {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    const int polled = poll(&ready, 1, 0);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    if (!(ready.revents & POLLIN)) {
      inputClosed_ = (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
      break;
    }
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      inputClosed_ = true;
      break;
    }
    for (ssize_t i = 0; i < n; ++i) FeedKeyByte(decoder_, buffer[i], decoded_);
    lastByte_ = Clock::now();
  }
  if (HasPendingKeyBytes(decoder_) &&
      Clock::now() - lastByte_ >= std::chrono::milliseconds(kKeySequenceTimeoutMs))
    ResolvePendingKeys(decoder_, decoded_);
  // Today's terminal habits: Ctrl-C asks to end as Esc does, Ctrl-Z stops the program.
  bool stop = false;
  for (const KeyPair& key : decoded_) {
    if (key.ascii == kCtrlZ)
      stop = true;
    else
      keys_.push_back(key.ascii == kCtrlC ? kEscKey : key);
  }
  decoded_.clear();
  if (stop) StopForJobControl();
}

// The terminal given back as for another program, then the process stopped as the
// shell's job control expects; `fg` continues here, and everything is drawn again.
void TerminalBackend::StopForJobControl() {
  struct sigaction current {};
  sigaction(SIGTSTP, nullptr, &current);
  if (current.sa_handler == SIG_IGN) return;  // whoever started the program wants no stops
  Suspend();
  struct sigaction stopAction {};
  struct sigaction previous {};
  stopAction.sa_handler = SIG_DFL;
  sigemptyset(&stopAction.sa_mask);
  sigaction(SIGTSTP, &stopAction, &previous);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
  Resume();
}

bool TerminalBackend::NextKey(KeyPair& key) {
  ReadInput();
  if (screen_ == Screen::kCurses && g_resized) {
    FollowResize(false);
    Draw();
  }
  // Keys typed while the size notice hides the screen wait until it can be seen.
  if (keys_.empty() || TooSmall()) return false;
  key = keys_.front();
  keys_.pop_front();
  return true;
}

void TerminalBackend::DiscardTypeAhead() {
  // Reads first, so that keys typed but not yet fetched from the terminal are dropped too.
  ReadInput();
  keys_.clear();
}

std::uint64_t TerminalBackend::Ticks() {
  const std::chrono::duration<double> elapsed = Clock::now() - start_;
  // Counted from construction on the steady clock, so setting the system time does not move it.
  // Fractions are cut: 2.59 seconds at a rate of 10 give 25.
  return static_cast<std::uint64_t>(elapsed.count() * tickRate_);
}

// A key typed meanwhile ends the sleep, so that it is handled at once; keys that were
// waiting before do not, or a pause with type-ahead would spin.
void TerminalBackend::Sleep(std::uint64_t microseconds) {
  const Clock::time_point deadline = Clock::now() + std::chrono::microseconds(microseconds);
  const std::size_t keysBefore = keys_.size();
  for (;;) {
    ReadInput();
    if (screen_ == Screen::kCurses && g_resized) {
      FollowResize(false);
      Draw();
    }
    const Clock::time_point now = Clock::now();
    if (now >= deadline || keys_.size() > keysBefore) return;
    Clock::duration wait = deadline - now;
    if (HasPendingKeyBytes(decoder_)) {
      const Clock::duration untilQuiet =
          lastByte_ + std::chrono::milliseconds(kKeySequenceTimeoutMs) - now;
      // Wakes early to resolve pending bytes. If Esc came 10 ms ago and 500 ms remain, the wait is
      // 20 ms; the next ReadInput then makes it a key, which ends the sleep.
      if (untilQuiet < wait)
        wait = untilQuiet > Clock::duration::zero() ? untilQuiet : Clock::duration::zero();
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
    const timespec waitTime{static_cast<time_t>(ns / 1000000000),
                            static_cast<long>(ns % 1000000000)};
    // On closed input ppoll would return at once and the loop would spin, so a plain sleep is used
    // there and while the terminal is handed over.
    if (TakesInput() && !inputClosed_) {
      pollfd ready{STDIN_FILENO, POLLIN, 0};
      ppoll(&ready, 1, &waitTime, nullptr);  // wakes for input, a resize or the deadline
    } else {
      nanosleep(&waitTime, nullptr);
    }
  }
}

TimeOfDay TerminalBackend::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

void TerminalBackend::Bell() {
  if (screen_ == Screen::kCurses)
    beep();
  else if (screen_ == Screen::kConsoleDevice)
    WriteAll(STDOUT_FILENO, "\a");
}

void TerminalBackend::Suspend() {
  if (screen_ != Screen::kCurses && screen_ != Screen::kConsoleDevice) return;
  if (screen_ == Screen::kConsoleDevice) WriteAll(STDOUT_FILENO, kConsoleDeviceEnd);
  def_prog_mode();
  endwin();
  SetScreen(Screen::kHandedOver);
}

void TerminalBackend::Resume() {
  if (screen_ == Screen::kHandedOver)
    reset_prog_mode();
  else if (screen_ == Screen::kConsoleDevice)
    WriteAll(STDOUT_FILENO, kConsoleDeviceEnd);
  else
    return;
  SetScreen(Screen::kCurses);
  FollowResize(true);
  Draw();
}

// The console device writes inside the program's own (alternate) screen, so what the
// user had on the terminal stays: the screen as the model stands (rows 1-24 cleared for
// it), then rows 1-24 made the scroll region with origin mode, so the status line
// below them is neither scrolled nor reached by a cursor move.
bool TerminalBackend::EnterConsoleDevice() {
  FollowResize(false);
  Draw();
  if (TooSmall()) return false;
  const std::string region = "\x1b[" + std::to_string(top_ + 1) + ";" +
                             std::to_string(top_ + kConsoleDeviceRows) + "r\x1b[?6h\x1b[0m" +
                             "\x1b[1;" + std::to_string(left_ + 1) + "H";
  WriteAll(STDOUT_FILENO, region);
  consoleColumn_ = {};
  SetScreen(Screen::kConsoleDevice);
  return true;
}

void TerminalBackend::WriteConsoleDevice(std::string_view bytes) {
  if (screen_ == Screen::kFinished) return;
  if (screen_ == Screen::kCurses && !EnterConsoleDevice()) return;  // the size notice stays
  if (screen_ != Screen::kConsoleDevice) {
    WriteAll(STDOUT_FILENO, ConsoleDeviceText(bytes, consoleColumn_));
    return;
  }
  WriteAll(STDOUT_FILENO, ConsoleDeviceText(bytes, consoleColumn_, left_,
                                            StatusLineText(shown_, top_, left_, abilities_)));
}

void TerminalBackend::Finish(const ScreenModel& model) {
  if (screen_ == Screen::kFinished) return;
  Present(model);
  Restore();
}

void TerminalBackend::Restore() {
  if (screen_ == Screen::kConsoleDevice) WriteAll(STDOUT_FILENO, kConsoleDeviceEnd);
  if (screen_ == Screen::kCurses || screen_ == Screen::kConsoleDevice) endwin();
  SetScreen(Screen::kFinished);
  DisarmTerminalRestore();
}

// Takes the terminal's size after a resize (or when it may have changed while
// the terminal was away) and has everything drawn again.
void TerminalBackend::FollowResize(bool force) {
  if (!force && !g_resized) return;
  g_resized = 0;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS))
    resizeterm(size.ws_row, size.ws_col);
  top_ = LINES > kRows ? (LINES - kRows) / 2 : 0;
  left_ = COLS > kCols ? (COLS - kCols) / 2 : 0;
  clearok(curscr, TRUE);
  erase();  // the border around a centred screen stays blank
  shownValid_ = false;
  cursorShown_ = -1;
  noticeWidth_ = noticeHeight_ = 0;
}

void TerminalBackend::ShowSizeNotice() {
  // Called for each Draw on a small terminal, but repainted just when the size differs from the
  // one last reported.
  if (noticeWidth_ == COLS && noticeHeight_ == LINES) return;
  erase();
  mvaddstr(0, 0, SizeNotice(COLS, LINES).c_str());
  refresh();
  noticeWidth_ = COLS;
  noticeHeight_ = LINES;
  shownValid_ = false;
}

void TerminalBackend::Draw() {
  if (TooSmall()) {
    ShowSizeNotice();
    return;
  }
  if (noticeWidth_ != 0) {
    erase();
    noticeWidth_ = noticeHeight_ = 0;
  }
  for (int i = 0; i < kCells; ++i) {
    if (shownValid_ && shown_[i] == wanted_[i]) continue;
    DrawCell(i);
    shown_[i] = wanted_[i];
  }
  shownValid_ = true;
  const int cursor = cursorRow_ >= 0 ? 1 : 0;
  if (cursor != cursorShown_) {
    curs_set(cursor);
    cursorShown_ = cursor;
  }
  if (cursorRow_ >= 0) move(top_ + cursorRow_, left_ + cursorCol_);
  refresh();
}

void TerminalBackend::DrawCell(int index) {
  const TermCell& cell = wanted_[index];
  const CellLook look = LookOf(cell, abilities_);
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.blink) attrs |= A_BLINK;
  if (look.reverse) attrs |= A_REVERSE;
  const short pair = abilities_.colour ? PairFor(look.fg, look.bg) : 0;
  const wchar_t text[2] = {static_cast<wchar_t>(cell.glyph), L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attrs, pair, nullptr);
  // The terminal's bottom-right cell reports an error because the cursor cannot move
  // past it; the glyph is placed all the same.
  mvadd_wch(top_ + index / kCols, left_ + index % kCols, &shown);
}

// Colour pairs are made as the screen uses them; a terminal with too few pairs
// for every combination shows the rest grey on black.
short TerminalBackend::PairFor(int fg, int bg) {
  // A reference, so the number assigned below lands in the table and the pair is made once.
  short& pair = pairs_[fg & 15][bg & 15];
  if (pair >= 0) return pair;
  // Pair numbers run from 0 to COLOR_PAIRS - 1. When they run out, or init_pair fails, the entry
  // stays -1 and pair 0 is used.
  if (nextPair_ >= COLOR_PAIRS) return 0;
  if (init_pair(static_cast<short>(nextPair_), static_cast<short>(fg), static_cast<short>(bg)) !=
      OK)
    return 0;
  pair = static_cast<short>(nextPair_++);
  return pair;
}

}  // namespace

// Throws std::runtime_error when standard input is not a terminal or curses cannot use it.
std::unique_ptr<Backend> MakeTerminalBackend() {
  return std::make_unique<TerminalBackend>();
}

}  // namespace term
