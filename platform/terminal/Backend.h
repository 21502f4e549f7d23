// The one seam where the presentation of the screen model is chosen: the real
// terminal (ncursesw) or an in-memory headless screen for tests and scripts.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/ScreenModel.h"

namespace term {

// A key in the pair form: ascii 0 means an extended key named by its scan code.
struct KeyPair {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
  bool operator==(const KeyPair&) const = default;
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the model; a terminal sends only what changed since the last call.
  virtual void Present(const ScreenModel& model) = 0;
  // Next waiting key, without blocking; false when none is waiting.
  virtual bool NextKey(KeyPair& key) = 0;
  // Drops the keys typed ahead. A headless script is a list of answers to key reads,
  // not type-ahead, so by default nothing is dropped.
  virtual void DiscardTypeAhead() {}
  // Clock ticks since start (18.2 a second unless ZEK_TICK_RATE says otherwise).
  virtual std::uint64_t Ticks() = 0;
  // Lets time pass: a terminal sleeps (reading keys meanwhile), headless advances its clock.
  virtual void Sleep(std::uint64_t microseconds) = 0;
  virtual TimeOfDay Now() = 0;
  virtual void Bell() = 0;
  // Gives the real terminal to another program or to the console device, and takes it back.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // Writes raw CP437 bytes (drawing escape sequences untouched) to the console device "CONS:".
  virtual void WriteConsoleDevice(std::string_view bytes) = 0;
  // Called once when the program ends: restore the terminal, or print the final screen.
  virtual void Finish(const ScreenModel& model) = 0;
};

// Raised by the headless backend asked for keys long after its script ran out: the
// program waits for a user who is not there (a run without a terminal).
class NoMoreKeys : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a headless run is given: the keys, each due a number of ticks after the
// previous one, and the time of day its clock starts at.
struct ScriptedKey {
  KeyPair key;
  std::uint64_t delayTicks = 0;
};

struct HeadlessOptions {
  std::vector<ScriptedKey> keys;
  TimeOfDay start{12, 0, 0};
  bool printFinalScreen = false;  // at Finish, write the screen's text to standard output
};

// Observations a test can read back from a headless backend.
struct HeadlessRecord {
  int bells = 0;
  int presents = 0;
  std::string consoleDevice;  // bytes written to "CONS:"
  int suspends = 0;
};

std::unique_ptr<Backend> MakeTerminalBackend();
std::unique_ptr<Backend> MakeHeadlessBackend(HeadlessOptions options,
                                             HeadlessRecord* record = nullptr);

// The screen's text, rows with trailing blanks cut; the 40-column grid in graphics mode.
std::string ScreenText(const ScreenModel& model);

}  // namespace term
