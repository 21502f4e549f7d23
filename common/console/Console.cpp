// Console lifecycle, keyboard and waits: everything that meets the backend.
#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "common/console/ConsoleState.h"
#include "common/console/Keys.h"
#include "platform/terminal/TickRate.h"

namespace console {
namespace detail {

// The state is built on the first call, whichever file makes it, so use during another file's
// static initialisation works too.
ConsoleState& State() {
  static ConsoleState state;
  return state;
}

ConsoleState& Live() {
  ConsoleState& s = State();
  // Start() later replaces this stand-by backend and the whole state with it, so anything drawn
  // before Start() is lost.
  if (!s.backend) s.backend = term::MakeHeadlessBackend({});
  return s;
}

namespace {

void RunTickHandler(ConsoleState& s) {
  if (s.tickHandler) s.tickHandler(s.backend->Ticks());
}

void PresentIfDirty(ConsoleState& s) {
  if (!s.dirty) return;
  s.dirty = false;
  s.backend->Present(s.model);
}

// One key a poll is enough: the backend keeps what was typed in the meantime.
void PumpKey(ConsoleState& s) {
  KeyPair key;
  if (s.keys.empty() && s.backend->NextKey(key)) s.keys.push_back(key);
}

}  // namespace

// The handler runs before the present, so cells it draws go out in the same pass instead of
// waiting for the next one.
void Idle(std::uint64_t microseconds) {
  ConsoleState& s = Live();
  RunTickHandler(s);
  PresentIfDirty(s);
  s.backend->Sleep(microseconds);
}

}  // namespace detail

using detail::Live;
using detail::State;

namespace {

// Assigning a fresh state also drops the queued keys, the key count, the tick handler, the colours
// and the text window.
void Reset(detail::ConsoleState& s, std::unique_ptr<term::Backend> backend) {
  s = detail::ConsoleState{};
  s.backend = std::move(backend);
}

// The headless clock keeps the PC's rate whatever ZEK_TICK_RATE says; the terminal's
// runs at that rate, and the retrace period with it.
std::uint64_t RetracePeriodAt(const char* tickRate) {
  // Scales inversely with the rate: at twice the PC's tick rate the 1600 microseconds become 800.
  // The result is rounded to the nearest whole and kept at 1 or more.
  const double period = 1600 * term::kPcTicksPerSecond / term::TickRateFrom(tickRate);
  return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(period + 0.5));
}

void EndAtExit() {
  if (Started()) End();
}

}  // namespace

void Start() {
  std::unique_ptr<term::Backend> backend;
  if (isatty(STDOUT_FILENO) && isatty(STDIN_FILENO)) {
    try {
      backend = term::MakeTerminalBackend();
    } catch (const std::runtime_error& error) {
      // A terminal curses cannot drive (TERM unset, unknown or dumb) still gets the
      // program's work done and its last screen as text.
      std::fprintf(stderr, "%s: %s; running without a screen\n", program_invocation_short_name,
                   error.what());
    }
  }
  // Noted before the fallback fills backend, since afterwards both cases hold one.
  const bool onTerminal = backend != nullptr;
  if (!backend) {
    term::HeadlessOptions options;
    options.printFinalScreen = true;
    backend = term::MakeHeadlessBackend(std::move(options));
  }
  Reset(State(), std::move(backend));
  // Must follow Reset, which puts the period back to 1600.
  if (onTerminal) State().retracePeriodMicros = RetracePeriodAt(std::getenv("ZEK_TICK_RATE"));
  static bool registered = false;
  // State() was constructed above, before this registration, so at exit the handler runs ahead of
  // the state's destruction. Registering once is enough for repeated starts.
  if (!registered) registered = std::atexit(EndAtExit) == 0;
}

void StartHeadless(term::HeadlessOptions options, term::HeadlessRecord* record) {
  Reset(State(), term::MakeHeadlessBackend(std::move(options), record));
}

void End() {
  detail::ConsoleState& s = State();
  if (!s.backend) return;
  // Taking the backend out first makes Started() false, so a second End(), or the one at exit,
  // does nothing. The model stays readable through Screen().
  std::unique_ptr<term::Backend> backend = std::move(s.backend);
  backend->Present(s.model);
  backend->Finish(s.model);
}

bool Started() {
  return State().backend != nullptr;
}

const term::ScreenModel& Screen() {
  return State().model;
}

void PresentFrame() {
  detail::ConsoleState& s = Live();
  s.dirty = false;
  s.backend->Present(s.model);
}

void Bell(int times) {
  detail::ConsoleState& s = Live();
  for (int i = 0; i < times; ++i) s.backend->Bell();
}

// ---- Keyboard ---------------------------------------------------------------

namespace {

// Returns a pair of zeros when no key is waiting; the wait loops test for exactly that. Only a
// real key raises keysRead.
KeyPair TakeKey(detail::ConsoleState& s) {
  detail::PumpKey(s);
  if (s.keys.empty()) return {};
  KeyPair key = s.keys.front();
  s.keys.pop_front();
  ++s.keysRead;
  return key;
}

}  // namespace

KeyPair PollKey() {
  detail::ConsoleState& s = Live();
  detail::RunTickHandler(s);
  detail::PresentIfDirty(s);
  return TakeKey(s);
}

// Leaves dirty set, so pending changes go out with the next poll or idle that presents.
KeyPair PollKeyUnpresented() {
  detail::ConsoleState& s = Live();
  detail::RunTickHandler(s);
  return TakeKey(s);
}

std::string ReadKey() {
  return KeyText(PollKey());
}

KeyPair WaitKeyPair() {
  // A terminal wakes at once for a key; the idle step only paces the tick handler.
  for (;;) {
    KeyPair key = PollKey();
    if (key.ascii != 0 || key.scan != 0) return key;
    detail::Idle(10000);
  }
}

// The key is polled before the time is checked, so even 0 ticks gives one poll. Running out of
// time returns a pair of zeros.
KeyPair WaitKeyPairFor(std::uint64_t ticks) {
  detail::ConsoleState& s = Live();
  const std::uint64_t start = s.backend->Ticks();
  for (;;) {
    KeyPair key = PollKey();
    if (key.ascii != 0 || key.scan != 0) return key;
    if (s.backend->Ticks() - start >= ticks) return {};
    detail::Idle(10000);
  }
}

std::uint64_t KeysRead() {
  return State().keysRead;
}

void FlushKeys() {
  detail::ConsoleState& s = Live();
  s.keys.clear();
  s.backend->DiscardTypeAhead();
}

// ---- Waiting ----------------------------------------------------------------

std::uint64_t TickCount() {
  return Live().backend->Ticks();
}

term::TimeOfDay TimeOfDay() {
  return Live().backend->Now();
}

// Adds up the ticks that pass, so a slow step counts in full: for 3 ticks from 100, readings of
// 100, 102 and 103 give 0, 2 and 3, and the wait ends. The first tick may already be nearly due,
// so the wait can fall short of the full count by up to one tick.
void Pause(int ticks) {
  if (ticks <= 0) return;
  detail::ConsoleState& s = Live();
  std::uint64_t last = s.backend->Ticks();
  std::uint64_t changes = 0;
  while (changes < static_cast<std::uint64_t>(ticks)) {
    detail::Idle(2000);
    const std::uint64_t now = s.backend->Ticks();
    if (now != last) {
      changes += now - last;
      last = now;
    }
  }
}

void WaitTicks(int n) {
  if (n <= 0) return;
  detail::ConsoleState& s = Live();
  const std::uint64_t target = s.backend->Ticks() + static_cast<std::uint64_t>(n);
  while (s.backend->Ticks() < target) detail::Idle(2000);
}

// One sleep of n + 1 periods, with one handler run and at most one present before it: n = 4 at the
// default period sleeps 8000 microseconds.
void RetraceDelay(int n) {
  if (n <= 0) return;
  detail::Idle(static_cast<std::uint64_t>(n + 1) * Live().retracePeriodMicros);
}

// There is a single slot: a new handler replaces the old one, and null removes it.
void SetTickHandler(TickHandler handler) {
  State().tickHandler = handler;
}

// ---- Handing the terminal to others ----------------------------------------

void SuspendScreen() {
  detail::ConsoleState& s = Live();
  detail::PresentIfDirty(s);
  s.backend->Suspend();
}

void ResumeScreen() {
  detail::ConsoleState& s = Live();
  s.backend->Resume();
  // The model has not changed, but whatever held the terminal may have overwritten the screen;
  // without this mark nothing would be redrawn.
  s.dirty = true;
  detail::PresentIfDirty(s);
}

void WriteConsoleDevice(std::string_view bytes) {
  Live().backend->WriteConsoleDevice(bytes);
}

}  // namespace console
