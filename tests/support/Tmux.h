// A program run in a detached tmux session, for end-to-end tests on a real
// terminal: start it at a fixed size, type keys, wait for text, capture the
// screen (with its colours as SGR sequences) and read tmux's pane state.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace e2e {

// True when a tmux that can run sessions is installed; tests skip otherwise.
bool TmuxAvailable();

// A program of the build: $ZEK_BIN/name.
std::string BinaryPath(const std::string& name);

// A line for sh -c that runs commands, then prints "tty-same" or "tty-changed" (whether
// the tty settings came back as they were) and "<label>-status-<the last one's exit
// status>", and stays, so the pane can still be read.
std::string ReportTtyAndStatus(std::string_view commands, std::string_view label);

struct TmuxOptions {
  std::vector<std::string> command;  // the program and its arguments, run without a shell
  // Added to the program's environment, after TERM=xterm-256color and LC_ALL=C.UTF-8.
  std::vector<std::pair<std::string, std::string>> environment;
  std::string workingDirectory;  // empty: this process's current directory
  int width = 80;
  int height = 25;
};

using std::chrono::milliseconds;
constexpr milliseconds kDefaultWait{5000};

// Polls until the condition holds, for what no text on the screen marks (a colour, the
// clock's first drawing); false after the timeout.
template <typename Condition>
bool WaitUntil(Condition holds, milliseconds timeout = kDefaultWait) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (holds()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
}

// Colours by their SGR codes; 39 and 49 are the terminal's default colours.
struct Sgr {
  int fg = 39;
  int bg = 49;
};

// The colours in force where text first begins in a capture with colours: tmux writes
// SGR sequences only where they change, so they are followed from the start.
Sgr ColoursAt(const std::string& capture, std::string_view text);

// One tmux server of its own (a unique socket, no user configuration, no status
// line) with one pane running the command. The pane stays after the command
// ends, so its last screen and exit status can be read. The destructor kills it.
class TmuxSession {
 public:
  // Throws std::runtime_error when tmux cannot start the session.
  explicit TmuxSession(const TmuxOptions& options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux's names: "Up", "Enter", "Escape", "F1", "PPage", "C-PPage", "M-x", "q".
  void SendKeys(const std::vector<std::string>& keys);
  // Text typed as it stands (UTF-8 allowed).
  void SendText(std::string_view text);

  // The pane's text, one line a row, trailing blanks cut.
  std::string Capture();
  // The pane's rows, as many as the pane has (rows past the text empty).
  std::vector<std::string> CaptureRows();
  // The same with SGR sequences for colours and attributes ("\x1b[37;44m").
  std::string CaptureWithColours();
  // Polls the pane until text appears in it; false after the timeout, or at once
  // when the command has ended without showing it.
  bool WaitForText(std::string_view text, milliseconds timeout = kDefaultWait);
  // The capture the last wait looked at, for failure messages.
  const std::string& LastCapture() const { return lastCapture_; }

  // Waits until the command has ended; false after the timeout.
  bool WaitForExit(milliseconds timeout = kDefaultWait);
  // The ended command's exit status (128 + n when signal n ended it).
  int ExitStatus();

  // A tmux format read for the pane, "#{alternate_on}", "#{cursor_flag}", "#{cursor_x}".
  std::string Query(std::string_view format);
  void Resize(int width, int height);

 private:
  std::string Tmux(std::vector<std::string> arguments);

  std::string socket_;
  std::string folder_;  // holds the configuration file
  std::string lastCapture_;
};

}  // namespace e2e
