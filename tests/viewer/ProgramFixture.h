// The whole program headless from its start: a program directory C:\ZEK on a fresh
// drive, the shipped pictures, the user's name, and the dispatch loop run place by
// place.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/CurrentDir.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempTree.h"
#include "tests/viewer/ViewerFixture.h"
#include "viewer/Dispatch.h"

namespace viewer_test {

// A program directory C:\ZEK holding a message file, the process standing in it.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.MakeDir("ZEK");
    std::filesystem::current_path(tree_.Root() / "ZEK");
    dosfs::ConfigureDrives("C=" + tree_.Host());
    Write("MAIL.TXT", MessageFile({30, 5, 5}));
    // The clock is program-wide: one left running by an earlier test would take the
    // ticks from a watch when the start stops it.
    console::ClockShow(0);
  }
  void Write(const std::string& name, const std::string& bytes) const {
    tree_.Write(std::filesystem::path("ZEK") / name, bytes);
  }
  // Files of the program directory by their DOS names, found without regard to case.
  static std::string Read(const std::string& name) {
    return dosfs::ReadWholeFile("C:\\ZEK\\" + name);
  }
  static bool Exists(const std::string& name) { return dosfs::Exists("C:\\ZEK\\" + name); }
  void CopyImages() const {
    for (const char* name : {"zekview.pic", "zekview.bsv"})
      std::filesystem::copy_file(zek_test::BuiltProgram(name), tree_.Root() / "ZEK" / name);
  }
  void Named() const {
    Write("zekview.dat", "Ann\r\n");
    Write("online.dat", "NO\r\n");
  }

  // Runs from the place until the viewer waits for its first key.
  viewer::Next RunToFirstPage(const Keys& keys, viewer::Next start = viewer::Next::FullRestart) {
    StartHeadless(keys);
    return Drive(start);
  }
  // The same on the console as it stands.
  viewer::Next Drive(viewer::Next start) {
    viewer::Next place = start;
    while (place != viewer::Next::End && place != viewer::Next::WaitKey)
      place = viewer::Dispatch(session_, place);
    return place;
  }
  // The screen the start-up screen left in ScreenSaveA.
  term::ScreenModel StartUpScreen() const {
    term::ScreenModel model;
    model.cells = session_.state.ScreenSaveA;
    return model;
  }

  zek_test::ScopedCurrentDir savedDir_;
  zek_test::TempTree tree_{"zekst."};
  viewer::Session session_;
};

// The keys that end a session from the start-up picker: the chooser, no conference, and
// "Y" to the question whether to end.
inline Keys EndFromThePicker() {
  return {kEsc, kEsc, Char('Y'), kEnter};
}

}  // namespace viewer_test
