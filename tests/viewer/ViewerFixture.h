// The viewer driven headless over a session of SessionFixture.h: message files of
// numbered lines, the program run place by place with a key script until it waits for
// one key more than the script holds, and a watch on the screen during the pauses of
// notices.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/console/Clock.h"
#include "common/console/Keys.h"
#include "common/console/console.h"
#include "session/LoadIndex.h"
#include "session/ReadMessage.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/ScreenRows.h"
#include "viewer/Dispatch.h"
#include "viewer/KeyTable.h"
#include "viewer/ViewerScreen.h"

namespace viewer_test {

using namespace console::keys;
using term::KeyPair;
using Keys = std::vector<KeyPair>;

// A message of the given number of lines: the separator, then "<tag> line 2" on.
inline std::string Message(int lines, const std::string& tag = "m") {
  std::string text = kSep + "\r\n";
  for (int n = 2; n <= lines; ++n) text += tag + " line " + std::to_string(n) + "\r\n";
  return text;
}

// Messages of the given line counts, tagged "m1", "m2"...
inline std::string MessageFile(const std::vector<int>& lineCounts) {
  std::string text;
  for (std::size_t i = 0; i < lineCounts.size(); ++i)
    text += Message(lineCounts[i], "m" + std::to_string(i + 1));
  return text;
}

inline void StartHeadless(const Keys& keys) {
  term::HeadlessOptions options;
  for (const KeyPair& key : keys) options.keys.push_back({key, 0});
  console::StartHeadless(options);
}

// The texts row 20 and the whole screen showed at the ticks of a wait (the notices of
// the standard dialog, the loading screen), and the whole screen at the first tick
// whose row 20 held the wanted text. The
// title bar's clock takes the tick handler too, so a watch is for screens without it.
class ScreenWatch {
 public:
  explicit ScreenWatch(std::string wanted = {}) {
    State() = {};
    State().wanted = std::move(wanted);
    console::SetTickHandler(&Take);
  }
  ~ScreenWatch() { console::SetTickHandler(nullptr); }
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  const std::set<std::string>& Rows() const { return State().rows; }
  bool Saw(const std::string& text) const {
    for (const std::string& row : State().rows)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  const term::ScreenModel& Wanted() const { return State().screen; }
  // Whether any screen seen (its text; the 40-column grid in graphics mode) held text.
  bool ScreenSaw(const std::string& text) const {
    for (const std::string& screen : State().screens)
      if (screen.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  struct Seen {
    std::string wanted;
    std::set<std::string> rows;
    std::set<std::string> screens;
    term::ScreenModel screen;
    bool taken = false;
  };
  static Seen& State() {
    static Seen seen;
    return seen;
  }
  static void Take(std::uint64_t) {
    const std::string row = zek_test::TextRows(console::Screen(), 20, 1, 20, 80).front();
    State().rows.insert(row);
    State().screens.insert(term::ScreenText(console::Screen()));
    if (!State().taken && !State().wanted.empty() &&
        row.find(State().wanted) != std::string::npos) {
      State().screen = console::Screen();
      State().taken = true;
    }
  }
};

// A row of the screen as it stands, its first characters, an attribute.
inline std::string Row(int row) {
  return zek_test::TextRows(console::Screen(), row, 1, row, 80).front();
}
// The row's characters as bytes, one a column.
inline std::string RawRow(int row) {
  std::string text;
  for (int col = 1; col <= 80; ++col)
    text += static_cast<char>(zek_test::CellOf(console::Screen(), row, col).ch);
  return text;
}
inline std::string RowStart(int row, std::size_t length) {
  return Row(row).substr(0, length);
}
inline std::uint8_t AttrAt(int row, int col) {
  return zek_test::CellOf(console::Screen(), row, col).attr;
}

class ViewerTest : public SessionTest {
 protected:
  // Lays down MAIL.TXT and loads its index, as the loader would.
  void Load(const std::string& bytes) {
    UseFile("MAIL.TXT", bytes);
    (void)viewer::LoadIndex(session_);
  }

  // Opens the viewer on message 1 (or CurrentMsg) and runs it on the keys; stops when
  // the viewer waits for a key beyond them, at stopped_.
  void Run(const Keys& keys, viewer::Next start = viewer::Next::ReopenFirst) {
    StartHeadless(keys);
    if (start == viewer::Next::ReopenFirst || start == viewer::Next::ReopenKeep) {
      viewer::BuildViewerScreen(session_);
    }
    stopped_ = Continue(keys.size(), start);
  }

  // Runs places from start until the viewer waits for key number waits + 1.
  viewer::Next Continue(std::size_t waits, viewer::Next start) {
    viewer::Next place = start;
    std::size_t waited = 0;
    while (place != viewer::Next::End) {
      if (place == viewer::Next::WaitKey || place == viewer::Next::MergeLoop) {
        // The two key waits hand over to each other without reading a key.
        place = session_.viewer.MergeMode ? viewer::Next::MergeLoop : viewer::Next::WaitKey;
        if (waited == waits) break;
        ++waited;
      }
      place = viewer::Dispatch(session_, place);
    }
    return place;
  }

  viewer::Next stopped_ = viewer::Next::End;
};

}  // namespace viewer_test
