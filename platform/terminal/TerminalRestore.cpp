// The restore path used by the signal handlers. Everything it touches is
// prepared beforehand in fixed storage, and it calls only write, tcsetattr,
// sigaction and raise, which are safe inside a signal handler.
#include "platform/terminal/TerminalRestore.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace term {
namespace {

constexpr std::array<int, 9> kRestoreSignals = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                                SIGABRT, SIGBUS,  SIGFPE, SIGILL};

struct ResetString {
  char text[128] = {};
  std::size_t length = 0;
};

struct RestoreState {
  termios original{};
  ResetString attributesReset;
  ResetString cursorShow;
  ResetString screenLeave;
  ResetString regionEnd;
  std::array<struct sigaction, kRestoreSignals.size()> previous{};
  volatile sig_atomic_t screen = static_cast<int>(RestoreScreen::kHandedOver);
  volatile sig_atomic_t armed = 0;
};

RestoreState g_restore;

void Keep(ResetString& target, const std::string& text) {
  target.length = text.size() < sizeof target.text ? text.size() : 0;
  std::memcpy(target.text, text.data(), target.length);
}

void WriteReset(const ResetString& s) {
  std::size_t done = 0;
  while (done < s.length) {
    const ssize_t n = write(STDOUT_FILENO, s.text + done, s.length - done);
    if (n <= 0) return;  // the terminal is gone; nothing more can be given back
    done += static_cast<std::size_t>(n);
  }
}

void RestoreNow() {
  const auto screen = static_cast<RestoreScreen>(g_restore.screen);
  if (screen == RestoreScreen::kConsoleDevice) WriteReset(g_restore.regionEnd);
  if (screen != RestoreScreen::kHandedOver) {
    WriteReset(g_restore.attributesReset);
    WriteReset(g_restore.cursorShow);
    WriteReset(g_restore.screenLeave);
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &g_restore.original);
}

// Installed with SA_RESETHAND: the default action is back in place, and the
// signal raised here is delivered with it as soon as the handler returns.
void OnFatalSignal(int signal) {
  if (g_restore.armed) RestoreNow();
  g_restore.armed = 0;
  raise(signal);
}

}  // namespace

void ArmTerminalRestore(const termios& original) {
  g_restore.original = original;
  g_restore.screen = static_cast<int>(RestoreScreen::kHandedOver);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kRestoreSignals.size(); ++i)
    sigaction(kRestoreSignals[i], &action, &g_restore.previous[i]);
  g_restore.armed = 1;
}

void SetTerminalResetStrings(const std::string& attributesReset, const std::string& cursorShow,
                             const std::string& screenLeave, const std::string& regionEnd) {
  g_restore.screen = static_cast<int>(RestoreScreen::kHandedOver);
  Keep(g_restore.attributesReset, attributesReset);
  Keep(g_restore.cursorShow, cursorShow);
  Keep(g_restore.screenLeave, screenLeave);
  Keep(g_restore.regionEnd, regionEnd);
  g_restore.screen = static_cast<int>(RestoreScreen::kCurses);
}

void SetRestoreScreen(RestoreScreen screen) {
  g_restore.screen = static_cast<int>(screen);
}

void DisarmTerminalRestore() {
  if (!g_restore.armed) return;
  g_restore.armed = 0;
  for (std::size_t i = 0; i < kRestoreSignals.size(); ++i)
    sigaction(kRestoreSignals[i], &g_restore.previous[i], nullptr);
  tcsetattr(STDIN_FILENO, TCSANOW, &g_restore.original);
}

}  // namespace term
