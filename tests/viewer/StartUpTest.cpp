// The whole program from its start, headless: the first run with the name question,
// the data directory and its picture, the start-up screen and the first page; the
// entries of the screens' restart; the dispatch loop under a small stack and with
// faults.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "common/datastore/Journal.h"
#include "common/datastore/JournalFormat.h"
#include "output/end/FaultHandler.h"
#include "platform/text/Ascii.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/GoldenScreen.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempTree.h"
#include "tests/viewer/ProgramFixture.h"
#include "viewer/Dispatch.h"
#include "viewer/StartUp.h"

namespace {

using namespace viewer_test;
using viewer::Next;
namespace fs = std::filesystem;

using StartUpTest = ProgramTest;

TEST_F(StartUpTest, FirstRunAsksTheNameThenShowsTheFirstPage) {
  CopyImages();
  ASSERT_EQ(RunToFirstPage({Char('a'), Char('n'), Char('n'), kEnter, kEnter}), Next::WaitKey);
  EXPECT_EQ(Read("zekview.dat"), "Ann\r\n");
  EXPECT_EQ(Read("online.dat"), "YES\r\n");
  EXPECT_EQ(session_.state.ProgramDir, "C:\\ZEK\\");
  EXPECT_EQ(session_.state.DataDir, "C:\\ZEK\\Zekdat\\");
  EXPECT_EQ(Read("zekdat\\zekview.pic"), Read("zekview.pic"));
  EXPECT_TRUE(Exists("zekdat\\MAIL.REC"));
  EXPECT_EQ(ascii::UpperCased(session_.state.CurrentFile), "MAIL.TXT");
  EXPECT_EQ(session_.index.MessageCount, 3);
  EXPECT_TRUE(zek_test::MatchesGoldenScreen(StartUpScreen(), {1, 1, 25, 80}, "startup"));
  console::Pause(2);  // the clock's first ticks, as the key wait gives them
  EXPECT_TRUE(zek_test::MatchesGoldenScreen(console::Screen(), {1, 1, 25, 80}, "page"));
}

// The loading screen greets by the time of day on the session's first load, says it
// is working and counts the messages it finds.
TEST_F(StartUpTest, TheLoadingScreenGreetsAndCounts) {
  CopyImages();
  Named();
  StartHeadless({kEnter});
  ScreenWatch watch;
  ASSERT_EQ(Drive(Next::FullRestart), Next::WaitKey);
  EXPECT_TRUE(watch.ScreenSaw("Good afternoon Ann :)"));
  EXPECT_TRUE(watch.ScreenSaw("                WORKING 3"));
  EXPECT_EQ(Read("online.dat"), "YES\r\n");
}

// A file of more messages than the index counts opens on the first 32767, and the
// loading screen says how many are out of reach; a file that fits says nothing.
TEST_F(StartUpTest, MessagesPastTheCountsAreToldWhileLoading) {
  CopyImages();
  Named();
  for (const int extra : {0, 1, 3}) {
    SCOPED_TRACE(extra);
    Write("MAIL.TXT", MessageFile(std::vector<int>(viewer::kMaxMessages + extra, 1)));
    StartHeadless({kEnter});
    ScreenWatch watch;
    ASSERT_EQ(Drive(Next::FullRestart), Next::WaitKey);
    EXPECT_EQ(session_.index.MessageCount, viewer::kMaxMessages);
    EXPECT_EQ(watch.ScreenSaw(" Only the first 32767 messages fit;"), extra > 0);
    if (extra == 1) {
      EXPECT_TRUE(watch.ScreenSaw(" 1 more is out of reach."));
    }
    if (extra == 3) {
      EXPECT_TRUE(watch.ScreenSaw(" 3 more are out of reach."));
    }
    console::End();
    session_ = viewer::Session{};
    Named();
  }
}

// A scan of thousands of messages writes its count into the screen at each one but
// shows the terminal only at a bounded rate (here, on a virtual clock standing still
// during the scan, a handful of times in all).
TEST_F(StartUpTest, TheCountIsShownAtABoundedRate) {
  CopyImages();
  Named();
  Write("MAIL.TXT", MessageFile(std::vector<int>(3000, 2)));
  term::HeadlessOptions options;
  options.keys.push_back({kEnter, 0});
  term::HeadlessRecord record;
  console::StartHeadless(options, &record);
  const int before = record.presents;
  int presentsAtLoad = 0;
  Next place = Next::FullRestart;
  while (place != Next::End && place != Next::WaitKey) {
    if (place == Next::LoadFile) presentsAtLoad = record.presents;
    place = viewer::Dispatch(session_, place);
  }
  ASSERT_EQ(place, Next::WaitKey);
  EXPECT_EQ(session_.index.MessageCount, 3000);
  EXPECT_GT(presentsAtLoad, before);
  EXPECT_LT(record.presents - presentsAtLoad, 200);
}

// An empty message file never reaches the viewer: its notice, then the program starts
// again (and the user ends it from the picker).
TEST_F(StartUpTest, AnEmptyFileStartsTheProgramAgain) {
  CopyImages();
  Named();
  Write("MAIL.TXT", "");
  Keys keys{kEnter};
  for (const KeyPair& key : EndFromThePicker()) keys.push_back(key);
  StartHeadless(keys);
  ScreenWatch watch;
  Next place = Next::FullRestart;
  std::vector<Next> places;
  while (place != Next::End && place != Next::WaitKey) {
    places.push_back(place);
    place = viewer::Dispatch(session_, place);
  }
  EXPECT_EQ(place, Next::End);
  EXPECT_EQ(std::count(places.begin(), places.end(), Next::FullRestart), 2);
  EXPECT_TRUE(
      watch.ScreenSaw(" The file you are attempting to load has nothing in it.\n"
                      " re-starting program in 5 seconds."));
}

// Started from the root of drive C: the program directory keeps its one backslash and
// the data directory is made there.
TEST_F(StartUpTest, FromTheRootOfADrive) {
  fs::current_path(tree_.Root());
  dosfs::ConfigureDrives("C=" + tree_.Host());
  tree_.Write("zekview.dat", "Ann\r\n");
  tree_.Write("MAIL.TXT", MessageFile({5}));
  ASSERT_EQ(RunToFirstPage({kEnter}), Next::WaitKey);
  EXPECT_EQ(session_.state.StartDirectory, "C:\\");
  EXPECT_EQ(session_.state.ProgramDir, "C:\\");
  EXPECT_EQ(session_.state.FileDir, "C:\\");
  EXPECT_EQ(session_.state.DataDir, "C:\\Zekdat\\");
  EXPECT_TRUE(fs::is_directory(tree_.Root() / "zekdat"));
  EXPECT_EQ(session_.index.MessageCount, 1);
}

// Without its pictures the program shows blank screens and goes on; the failed copy of
// the title picture restarts once, and the second pass tries the copy command.
TEST_F(StartUpTest, MissingPicturesLeaveBlankScreens) {
  Named();
  ASSERT_EQ(RunToFirstPage({kEnter}), Next::WaitKey);
  EXPECT_TRUE(fs::is_directory(tree_.Root() / "ZEK" / "zekdat"));
  EXPECT_FALSE(Exists("zekdat\\zekview.pic"));
  EXPECT_EQ(session_.index.MessageCount, 3);
  EXPECT_EQ(Row(1).substr(0, 20), " message# 1 of 3    ");
}

TEST_F(StartUpTest, ADataDirectoryWithoutThePictureGetsItByTheCopyCommand) {
  CopyImages();
  Named();
  tree_.MakeDir("ZEK/zekdat");
  ASSERT_EQ(RunToFirstPage({kEnter}), Next::WaitKey);
  EXPECT_EQ(Read("zekdat\\zekview.pic"), Read("zekview.pic"));
}

TEST_F(StartUpTest, ADataDirectoryThatCannotBeMadeEndsWithAMessage) {
  Named();
  Write("zekdat", "a file where the folder should be");
  EXPECT_EQ(RunToFirstPage({}), Next::End);
  EXPECT_EQ(Row(10).substr(0, 47), " I can't make the data directory C:\\ZEK\\Zekdat.");
}

// A capture whose writer died half-way is undone before the file is split: the viewer
// never shows half a message.
TEST_F(StartUpTest, AChangeLeftHalfDoneIsUndoneBeforeTheLoad) {
  Named();
  const std::string whole = Read("MAIL.TXT");
  const fs::path mail = tree_.Root() / "ZEK" / "MAIL.TXT";
  const fs::file_time_type time = fs::last_write_time(mail);
  const auto sinceEpoch = time.time_since_epoch();
  tree_.MakeDir("ZEK/zekdat");
  const datastore::JournalRecord record{
      datastore::JournalKeep::Length,
      mail.string(),
      whole.size(),
      std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count(),
      0,
      "",
      ""};
  Write("zekdat/zekjrnl.dat",
        std::string(datastore::kJournalUnderWay) + datastore::EncodeJournalRecord(record));
  Write("MAIL.TXT", whole + std::string(75, '=') + "\r\n BBS: half a message");

  ASSERT_EQ(RunToFirstPage({kEnter}), Next::WaitKey);
  EXPECT_EQ(Read("MAIL.TXT"), whole);
  EXPECT_FALSE(Exists("zekdat\\zekjrnl.dat"));
  EXPECT_EQ(session_.index.MessageCount, 3);
}

// The screens' restart with DirectLoad loads CurrentFile at once: no start-up screen,
// no picker, and the greeting of a conference load uses DirectLoad up.
TEST_F(StartUpTest, DirectLoadSkipsTheStartUpScreenAndThePicker) {
  CopyImages();
  Named();
  Write("online.dat", "YES\r\n");
  ASSERT_EQ(RunToFirstPage({kEnter}), Next::WaitKey);
  session_.state.CurrentFile = "MAIL.TXT";
  session_.state.DirectLoad = true;
  session_.state.SkipSplash = viewer::TitlePicture::Skip;
  session_.current.CurrentMsg = 2;
  ASSERT_EQ(RunToFirstPage({}, Next::ScreensRestart), Next::WaitKey);
  EXPECT_EQ(session_.state.ScreenSaveA, console::ScreenBuffer{});
  EXPECT_FALSE(session_.state.DirectLoad);
  EXPECT_EQ(session_.current.CurrentMsg, 1);
}

// With CurrentFile chosen the start-up screen has no "Getting Directory" and the
// picker is skipped.
TEST_F(StartUpTest, AChosenFileSkipsThePicker) {
  CopyImages();
  Named();
  ASSERT_EQ(RunToFirstPage({kEnter}), Next::WaitKey);
  session_.state.SkipSplash = viewer::TitlePicture::Skip;
  ASSERT_EQ(RunToFirstPage({}, Next::ScreensRestart), Next::WaitKey);
  EXPECT_EQ(zek_test::TextRows(StartUpScreen(), 9, 12, 10, 20),
            (std::vector<std::string>{"         ", "         "}));
  EXPECT_EQ(zek_test::TextRows(StartUpScreen(), 9, 40, 9, 48).front(), "Hey Ann! ");
  EXPECT_EQ(session_.index.MessageCount, 3);
}

// RunViewer from the start on a thread whose stack is 256 KiB; true when it ended.
bool RunOnSmallStack(viewer::Session& session, viewer::FaultHandler onFault) {
  struct Run {
    viewer::Session* session;
    viewer::FaultHandler onFault;
    bool ended = false;
  } run{&session, onFault};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  const auto body = [](void* arg) -> void* {
    Run& r = *static_cast<Run*>(arg);
    viewer::RunViewer(*r.session, r.onFault);
    r.ended = true;
    return nullptr;
  };
  if (pthread_create(&thread, &attr, body, &run) != 0) return false;
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  return run.ended;
}

// One process through a whole file of 32767 messages, ten thousand jumps by Goto, a
// thousand restarts from the start-up chooser and a thousand ESC answered "N", on a
// thread whose stack is 256 KiB: the dispatch loop never grows the stack with use.
TEST_F(StartUpTest, ALongSessionKeepsTheStackFlat) {
  CopyImages();
  Named();
  std::string mail;
  for (int n = 1; n <= viewer::kMaxMessages; ++n) mail += Message(2, std::to_string(n));
  Write("MAIL.TXT", mail);
  Keys keys;
  for (int i = 0; i < 1000; ++i) keys.insert(keys.end(), {kEsc, kEsc, Char('N'), kEnter});
  keys.push_back(kEnter);
  keys.insert(keys.end(), viewer::kMaxMessages - 1, kRight);
  const auto target = [](int i) { return i * 7 % viewer::kMaxMessages + 1; };
  for (int i = 0; i < 10000; ++i) {
    keys.push_back(Char('G'));
    for (char digit : std::to_string(target(i))) keys.push_back(Char(digit));
    keys.push_back(kEnter);
  }
  for (int i = 0; i < 1000; ++i) keys.insert(keys.end(), {kEsc, Char('N'), kEnter});
  keys.insert(keys.end(), {kEsc, Char('Y'), kEnter});
  StartHeadless(keys);
  EXPECT_TRUE(RunOnSmallStack(session_, output::HandleFault));
  EXPECT_EQ(session_.index.MessageCount, viewer::kMaxMessages);
  EXPECT_EQ(session_.current.CurrentMsg, target(9999));
  EXPECT_EQ(Read("online.dat"), "NO\r\n");
}

// A handler whose every answer resumes the load, as a resume that cannot get past its
// fault would: the guard gives the fault its message once more, then the program ends.
int handled = 0;
Next ResumeTheLoad(viewer::Session& session, output::FaultGuard& guard,
                   const dosfs::DosFault& fault) {
  EXPECT_EQ(fault.code(), dosfs::kFileNotFound);
  ++handled;
  return output::HandleFault(session, guard, fault) == Next::End ? Next::End : Next::LoadFile;
}

TEST_F(StartUpTest, AFaultThatComesBackAtOnceEndsTheProgram) {
  CopyImages();
  Named();
  session_.state.CurrentFile = "(01)1.txt";
  Write("(01)1.txt", MessageFile({5}));
  session_.state.DirectLoad = true;
  session_.state.SkipSplash = viewer::TitlePicture::Skip;
  StartHeadless({});
  (void)viewer::StartUp(session_);
  session_.state.FileDir = session_.state.ProgramDir;
  handled = 0;
  ScreenWatch watch;
  viewer::RunViewer(session_, ResumeTheLoad, Next::ScreensRestart);
  EXPECT_EQ(handled, 2);
  EXPECT_TRUE(watch.ScreenSaw("The same problem came back at once, so ZEKVIEW ends here."));
  EXPECT_EQ(Read("online.dat"), "NO\r\n");
}

// A restart that goes back to the picker is no loop: the user picks again, and each
// fault gets its answer.
Next CountAndHandle(viewer::Session& session, output::FaultGuard& guard,
                    const dosfs::DosFault& fault) {
  ++handled;
  return output::HandleFault(session, guard, fault);
}

TEST_F(StartUpTest, AFaultAfterTheUserPickedAgainIsAnsweredAgain) {
  CopyImages();
  Named();
  fs::remove(tree_.Root() / "ZEK" / "MAIL.TXT");
  Write("(01)1.txt", MessageFile({5}));
  Keys keys{kEnter, kEnter, kEnter};
  for (const KeyPair& key : EndFromThePicker()) keys.push_back(key);
  StartHeadless(keys);
  handled = 0;
  viewer::RunViewer(session_, CountAndHandle);
  EXPECT_EQ(handled, 3);
}

// A thousand restarts, each through the start-up screens and the picker, keep the
// stack flat too.
TEST_F(StartUpTest, ManyRestartsKeepTheStackFlat) {
  CopyImages();
  Named();
  fs::remove(tree_.Root() / "ZEK" / "MAIL.TXT");
  Write("(01)1.txt", MessageFile({5}));
  Keys keys(1000, kEnter);
  for (const KeyPair& key : EndFromThePicker()) keys.push_back(key);
  StartHeadless(keys);
  handled = 0;
  EXPECT_TRUE(RunOnSmallStack(session_, CountAndHandle));
  EXPECT_EQ(handled, 1000);
}

}  // namespace
