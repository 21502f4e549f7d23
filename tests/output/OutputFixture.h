// The viewer headless for the output keys: the printer pointed at a file of the test's
// folder, and a key script that ends with a key far in the future, so a search loop
// polling for keys meanwhile runs to its end instead of meeting the script's end.
#pragma once

#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/viewer/ViewerFixture.h"

namespace output_test {

using namespace viewer_test;
using State = viewer::MsgStateValue;

constexpr State N = State::Nothing, M = State::Marked, H = State::SearchHit,
                B = State::MarkedAndHit, T = State::TaggedForMerge;

// The first screen, seen at a tick of a key wait, whose text holds the wanted text:
// a menu as it waits for its key.
class FirstScreenWith {
 public:
  explicit FirstScreenWith(std::string wanted) {
    State() = {std::move(wanted), {}, false};
    console::SetTickHandler(&Take);
  }
  ~FirstScreenWith() { console::SetTickHandler(nullptr); }
  FirstScreenWith(const FirstScreenWith&) = delete;
  FirstScreenWith& operator=(const FirstScreenWith&) = delete;

  bool Taken() const { return State().taken; }
  const term::ScreenModel& Screen() const { return State().screen; }

 private:
  struct Seen {
    std::string wanted;
    term::ScreenModel screen;
    bool taken;
  };
  static Seen& State() {
    static Seen seen;
    return seen;
  }
  static void Take(std::uint64_t) {
    if (State().taken) return;
    if (term::ScreenText(console::Screen()).find(State().wanted) == std::string::npos) return;
    State().screen = console::Screen();
    State().taken = true;
  }
};

class OutputTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    setenv("ZEK_PRINTER", tree_.Host("printer.out").c_str(), 1);
  }
  void TearDown() override { unsetenv("ZEK_PRINTER"); }

  void SetStates(const std::vector<State>& states) {
    for (std::size_t i = 0; i < states.size(); ++i) session_.index.MsgState[i + 1] = states[i];
  }
  std::vector<State> States() const {
    return {session_.index.MsgState.begin() + 1, session_.index.MsgState.end()};
  }

  // Opens the viewer on CurrentMsg (1 when unset) and runs it on the keys until its
  // key loop waits for the (waits + 1)th time.
  void RunKeys(const Keys& keys, std::size_t waits) { stopped_ = Continue(waits, Open(keys)); }

  // As RunKeys, the screen watched from the first key on. The title bar's clock is
  // stopped first, as it would take the watch's tick handler.
  std::unique_ptr<ScreenWatch> RunWatched(const Keys& keys, std::size_t waits) {
    const viewer::Next waiting = Continue(0, Open(keys));
    console::ClockShow(0);
    auto watch = std::make_unique<ScreenWatch>();
    stopped_ = Continue(waits, waiting);
    return watch;
  }

  // As RunKeys, keeping the first screen that holds the text.
  std::unique_ptr<FirstScreenWith> RunCapturing(const Keys& keys, std::size_t waits,
                                                const std::string& text) {
    const viewer::Next waiting = Continue(0, Open(keys));
    console::ClockShow(0);
    auto capture = std::make_unique<FirstScreenWith>(text);
    stopped_ = Continue(waits, waiting);
    return capture;
  }

  // The script started and the viewer screen built; the place that opens the message.
  viewer::Next Open(const Keys& keys) {
    term::HeadlessOptions options;
    for (const KeyPair& key : keys) options.keys.push_back({key, 0});
    options.keys.push_back({kF10, std::uint64_t{1} << 40});
    console::StartHeadless(options);
    viewer::BuildViewerScreen(session_);
    session_.viewer.LineCursor = 0;  // each run shows the message from its first line
    session_.viewer.PageRow = 0;
    return session_.current.CurrentMsg > 1 ? viewer::Next::ReopenKeep : viewer::Next::ReopenFirst;
  }

  std::string Printed() const { return tree_.Read("printer.out"); }
  std::string Saved() const { return tree_.Read("MYZEK.TXT"); }
};

// The lines of Message(lines, tag), each with CR LF: what a printer or MYZEK.TXT gets.
inline std::string MessageBytes(int lines, const std::string& tag) {
  return Message(lines, tag);
}

// A menu's item by its number: the bar moved down to it, then Enter.
inline Keys Item(int item) {
  Keys keys(static_cast<std::size_t>(item - 1), kDown);
  keys.push_back(kEnter);
  return keys;
}

inline Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace output_test
