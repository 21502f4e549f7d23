// A zekview session driven headless by keys: the fixture's folder as drive C:, the
// program started in C:\START with its data directory, the user Ann; keys scripted,
// each due some ticks after the one before.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/console/Keys.h"
#include "common/console/console.h"
#include "platform/dosfs/dosfs.h"
#include "tests/common/dialogs/DialogRun.h"
#include "tests/session/SessionFixture.h"

namespace viewer_test {

using console::keys::Char;

struct TimedKey {
  term::KeyPair key;
  std::uint64_t delayTicks = 0;
};

class SessionRunTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    tree_.MakeDir("start/zekdat");
    dosfs::ChangeDir("C:\\START");
    viewer::SessionState& s = session_.state;
    s.StartDrive = "C";
    s.StartDirectory = "C:\\START";
    s.ProgramDir = s.FileDir = "C:\\START\\";
    s.DataDirBare = "C:\\START\\Zekdat";
    s.DataDir = s.DataDirBare + "\\";
  }
  void TearDown() override { console::End(); }

  void Start(const std::vector<TimedKey>& keys = {}) {
    record_ = {};
    term::HeadlessOptions options;
    for (const TimedKey& k : keys) options.keys.push_back({k.key, k.delayTicks});
    console::StartHeadless(std::move(options), &record_);
  }
  // Fills the screen with cells that differ in character and attribute and keeps it, so
  // a restore that misses or shifts a cell shows.
  void PatternScreen() {
    dialogs_test::FillWithPattern();
    pattern_ = console::Screen().cells;
  }
  std::string StartFile(const std::string& name) const { return tree_.Read("start/" + name); }

  term::HeadlessRecord record_;
  term::CellPage pattern_{};
};

using dialogs_test::PollSnapshot;

// The screen as it stood while the program waited for its n-th key (from 1): a
// question's screen, however the operation goes on after the answer.
class ScreenAtKey {
 public:
  explicit ScreenAtKey(std::uint64_t n) {
    Wanted() = n;
    Last() = {};
    console::SetTickHandler(&Take);
  }
  ~ScreenAtKey() { console::SetTickHandler(nullptr); }
  ScreenAtKey(const ScreenAtKey&) = delete;
  ScreenAtKey& operator=(const ScreenAtKey&) = delete;
  const term::ScreenModel& Screen() const { return Last(); }

 private:
  static std::uint64_t& Wanted() {
    static std::uint64_t n = 0;
    return n;
  }
  static term::ScreenModel& Last() {
    static term::ScreenModel model;
    return model;
  }
  static void Take(std::uint64_t) {
    if (console::KeysRead() < Wanted()) Last() = console::Screen();
  }
};

}  // namespace viewer_test
