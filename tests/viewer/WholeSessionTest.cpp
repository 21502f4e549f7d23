// Whole sessions headless, on the paths that join the parts: the start-up picker's way
// into the conference chooser, the fault handler answering faults of the running
// program, and the idle timers of the two key waits in virtual time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/console/Clock.h"
#include "output/marks/Marks.h"
#include "output/progress/MergeIdleDisplay.h"
#include "session/BuildIndex.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/Unprivileged.h"
#include "tests/viewer/ProgramFixture.h"
#include "viewer/Dispatch.h"
#include "viewer/StartUp.h"
#include "viewer/commands/ScreenCommands.h"

namespace {

using namespace viewer_test;
using viewer::Next;
namespace fs = std::filesystem;

class WholeSessionTest : public ProgramTest {
 public:
  using ProgramTest::Drive;
  // A conference of the data directory with the index the parse would have written.
  void Conference(const std::string& name, const std::vector<int>& lineCounts) const {
    tree_.Write(fs::path("ZEK") / "zekdat" / name, MessageFile(lineCounts));
    viewer::SessionState state;
    state.FileDir = state.DataDir = "C:\\ZEK\\zekdat\\";
    state.CurrentFile = name;
    viewer::BuildIndex(state);
  }
  fs::path DataPath(const std::string& name) const {
    return tree_.Root() / "ZEK" / "zekdat" / name;
  }
  // A fresh session whose start-up found its paths and data directory, ready to run
  // from its screens.
  void Started(const Keys& keys) {
    StartHeadless(keys);
    Restart();
  }
  void Restart() {
    session_ = viewer::Session{};
    ASSERT_EQ(viewer::StartUp(session_), Next::ScreensRestart);
  }
  // The first page reached on the scripted keys, the clock stopped, so a watch on the
  // screen gets the ticks.
  void ToFirstPage(const std::vector<term::ScriptedKey>& keys) {
    term::HeadlessOptions options;
    options.keys = keys;
    console::StartHeadless(options);
    Restart();
    ASSERT_EQ(Drive(Next::ScreensRestart), Next::WaitKey);
    console::ClockShow(0);
  }

 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    CopyImages();
    Named();
  }
};

Keys Then(Keys keys, const Keys& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// ESC in the start-up picker, then a conference: the viewer starts again on it at once,
// from its first line, with the view of found messages off.
TEST_F(WholeSessionTest, AConferenceChosenAtStartUpIsLoadedAtOnce) {
  Write("online.dat", "YES\r\n");
  tree_.MakeDir("ZEK/zekdat");
  Conference("(01)1.txt", {5, 5});
  Started({kEsc, kEnter});
  session_.viewer.SearchedView = true;
  session_.viewer.LineCursor = 17;
  ScreenWatch watch;
  ASSERT_EQ(Drive(Next::ScreensRestart), Next::WaitKey);
  EXPECT_TRUE(watch.ScreenSaw("Please choose a conference."));
  EXPECT_TRUE(watch.ScreenSaw("Loading the conference Ann"));
  EXPECT_EQ(session_.state.CurrentFile, "(01)1.txt");
  EXPECT_EQ(session_.state.FileDir, session_.state.DataDir);
  EXPECT_FALSE(session_.state.DirectLoad);
  EXPECT_FALSE(session_.viewer.SearchedView);
  EXPECT_EQ(session_.viewer.LineCursor, 5);
  EXPECT_EQ(session_.index.MessageCount, 2);
  EXPECT_EQ(AttrAt(1, 2), console::MakeAttr(5, 2));  // a conference's title in magenta
}

// No conference chosen at start-up: "Y" to the question ends the session with the
// farewell, anything else starts the program again from its title picture.
TEST_F(WholeSessionTest, TheChoosersQuestionEndsTheSessionOrStartsAgain) {
  Started(EndFromThePicker());
  ScreenWatch watch;
  EXPECT_EQ(Drive(Next::ScreensRestart), Next::End);
  EXPECT_TRUE(watch.ScreenSaw("Do you wish to end this session Ann?"));
  EXPECT_TRUE(watch.ScreenSaw("See ya later Ann! :)"));
  EXPECT_EQ(Read("online.dat"), "NO\r\n");

  StartHeadless({kEsc, kEsc, Char('N'), kEnter, kEnter});
  Next place = Next::ScreensRestart;
  int restarts = 0;
  while (place != Next::WaitKey) {
    restarts += place == Next::FullRestart ? 1 : 0;
    place = viewer::Dispatch(session_, place);
  }
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(session_.index.MessageCount, 3);
}

// Faults that reach the running program from the files: each gets its row's message
// and its restart, or the silent rescan that mends the index.
TEST_F(WholeSessionTest, TheFaultHandlerAnswersFaultsOfTheRunningProgram) {
  struct Case {
    const char* name;
    std::function<void(WholeSessionTest&)> prepare;
    Keys keys;
    const char* seen;
  };
  const Keys endViewer{kEsc, Char('Y'), kEnter};
  const Case cases[] = {
      {"conference without its index",
       [](WholeSessionTest& t) {
         std::ofstream(t.DataPath("(01)1.txt"), std::ios::binary) << MessageFile({5});
       },
       Then({kEsc, kEnter}, EndFromThePicker()),
       "You are attempting to load a file with  '(' as the first character."},
      {"index that cannot be opened",
       [](WholeSessionTest& t) { fs::create_directory(t.DataPath("MAIL.rec")); },
       Then({kEnter}, EndFromThePicker()),
       "I can't find a certain file, This may be my problem it may be yours."},
      {"disk full while indexing",
       [](WholeSessionTest& t) { fs::create_symlink("/dev/full", t.DataPath("MAIL.rec")); },
       Then({kEnter}, EndFromThePicker()), "MAJOR PROBLEM WITH DISK DRIVE!"},
      {"index deleted under its stamp",
       [](WholeSessionTest& t) {
         t.ToFirstPage({{kEnter, 0}});
         fs::remove(t.DataPath("mail.mes"));
         t.Restart();
       },
       Then({kEnter}, endViewer), "                WORKING 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(DataPath(""));
    tree_.MakeDir("ZEK/zekdat");
    Started({});
    c.prepare(*this);
    StartHeadless(c.keys);
    ScreenWatch watch;
    viewer::RunViewer(session_, output::HandleFault, Next::ScreensRestart);
    EXPECT_TRUE(watch.ScreenSaw(c.seen));
    EXPECT_EQ(Read("online.dat"), "NO\r\n");
  }
  // The rescan wrote the index again.
  EXPECT_EQ(Read("zekdat\\MAIL.MES"), " 3 \r\n");
}

// A read-only install shows a file it has no index for (before, the load failed on the
// stamp and the picker came back for good): the scan is kept in memory and the user
// is told once; a second load of it says nothing more.
TEST_F(WholeSessionTest, AReadOnlyInstallShowsItsFilesAndSaysSoOnce) {
  tree_.MakeDir("ZEK/zekdat");
  for (const fs::path& dir : {tree_.Root(), tree_.Root() / "ZEK", DataPath("")})
    fs::permissions(dir, fs::perms(0755));
  const int result = zek_test::RunUnprivileged([this] {
    Started({kEnter});
    ScreenWatch first;
    if (Drive(Next::ScreensRestart) != Next::WaitKey) return 1;
    if (!first.ScreenSaw("The install folder is read-only Ann.")) return 2;
    if (session_.index.MessageCount != 3) return 3;
    StartHeadless({});
    ScreenWatch second;
    if (Drive(Next::LoadFile) != Next::WaitKey) return 4;
    if (second.ScreenSaw("read-only")) return 5;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(fs::exists(DataPath("MAIL.rec")));
}

// The viewer's key wait: eight idle minutes bring the screen saver, whose key is no
// command; a key a little sooner is handled as usual.
TEST_F(WholeSessionTest, EightIdleMinutesInTheViewerBringTheScreenSaver) {
  for (const std::uint64_t delay : {viewer::kViewerIdleTicks - 5, viewer::kViewerIdleTicks + 40}) {
    SCOPED_TRACE(delay);
    ToFirstPage({{kEnter, 0}, {kRight, delay}});
    const bool idle = delay > viewer::kViewerIdleTicks;
    static bool sawGraphics;
    sawGraphics = false;
    console::SetTickHandler([](std::uint64_t) { sawGraphics |= console::InGraphicsMode(); });
    EXPECT_EQ(viewer::Dispatch(session_, Next::WaitKey), idle ? Next::WaitKey : Next::ShowMessage);
    console::SetTickHandler(nullptr);
    EXPECT_EQ(sawGraphics, idle);
    EXPECT_EQ(session_.current.CurrentMsg, idle ? 1 : 2);
    EXPECT_EQ(RowStart(2, 10), "==========");
  }
}

// The merge loop's wait: ten idle minutes bring its idle display with a figure every 5
// seconds; the key that ends it gets no warning.
TEST_F(WholeSessionTest, TenIdleMinutesInTheMergeLoopBringItsIdleDisplay) {
  for (const std::uint64_t delay :
       {output::kMergeIdleTicks - 5, output::kMergeIdleTicks + 3 * output::kProgressTicks + 10}) {
    SCOPED_TRACE(delay);
    ToFirstPage({{kEnter, 0}, {Char('X'), 0}, {Char('Q'), delay}});
    ASSERT_EQ(viewer::Dispatch(session_, Next::WaitKey), Next::WaitKey);
    ASSERT_TRUE(session_.viewer.MergeMode);
    const term::CellPage page = console::Screen().cells;
    const bool idle = delay > output::kMergeIdleTicks;
    ScreenWatch watch;
    EXPECT_EQ(viewer::Dispatch(session_, Next::MergeLoop), idle ? Next::WaitKey : Next::MergeLoop);
    EXPECT_EQ(session_.progress.RedrawCounter, idle ? 3 : 0);
    EXPECT_FALSE(session_.progress.IdleDisplay);
    EXPECT_EQ(watch.ScreenSaw("You must un-tag or print these messages."), !idle);
    EXPECT_EQ(console::Screen().cells, page);
  }
}

}  // namespace
