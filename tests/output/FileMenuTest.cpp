// The File menu's ways out: ESC and "(ESC) Return" change nothing, "Load a new file"
// starts over at the picker, "Load a Conference" hands the data directory's conferences
// to the chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console/Keys.h"
#include "output/file/FileMenu.h"
#include "tests/output/ParseTest.h"

namespace {

using namespace console::keys;
using file_test::Conf;
using file_test::Message;
using viewer::Next;

// Each test begins with a message file loaded and the view fields set to non-zero values, so that
// a reset by the menu can be told from fields that were never touched.
class FileMenuTest : public file_test::InstalledSessionTest {
 protected:
  void SetUp() override {
    InstalledSessionTest::SetUp();
    Load("MAIL.TXT", {Message(" BBS: Harbour", Conf("5"), "one")});
    session_.current.CurrentMsg = 1;
    session_.viewer.LineCursor = 8;
    session_.viewer.PageRow = 8;
    session_.viewer.SearchedView = true;
  }
  Next Menu(const std::vector<term::KeyPair>& keys) {
    Keys(keys);
    console::ClearScreen();
    before_ = console::Screen().cells;
    return output::FileMenu(session_, [this](viewer::Session& s) {
      chooserSawFile_ = s.state.CurrentFile;
      return Next::ScreensRestart;
    });
  }
  term::CellPage before_{};
  std::string chooserSawFile_;
};

TEST_F(FileMenuTest, EscAndReturnLeaveEverythingAsItWas) {
  // End jumps to the last entry, "(ESC) Return", so both ways out are covered.
  for (const auto& keys :
       {std::vector<term::KeyPair>{kEsc}, std::vector<term::KeyPair>{kEnd, kEnter}}) {
    EXPECT_EQ(Menu(keys), Next::WaitKey);
    EXPECT_EQ(console::Screen().cells, before_);
    EXPECT_EQ(session_.state.CurrentFile, "MAIL.TXT");
    EXPECT_EQ(session_.index.MessageCount, 1);
    EXPECT_EQ(chooserSawFile_, "");
    console::End();
  }
}

TEST_F(FileMenuTest, LoadANewFileStartsOverAtThePicker) {
  EXPECT_EQ(Menu({kEnter}), Next::NewFileRestart);
  EXPECT_EQ(session_.state.CurrentFile, "");
  EXPECT_EQ(session_.state.SkipSplash, viewer::TitlePicture::Skip);
  EXPECT_FALSE(session_.state.DirectLoad);
  EXPECT_EQ(session_.index.MessageCount, 0);
  // Dropping the name is not enough: the old file must be closed and its index emptied before the
  // picker starts over.
  EXPECT_FALSE(session_.current.MsgFile.IsOpen());
  EXPECT_EQ(session_.viewer.LineCursor, 0);
  EXPECT_EQ(session_.viewer.PageRow, 0);
  EXPECT_FALSE(session_.viewer.SearchedView);
}

TEST_F(FileMenuTest, LoadAConferenceOpensTheChooserOnTheDataDirectory) {
  // Down moves from the first entry to the second. The result is the chooser's own, passed through
  // by the menu.
  EXPECT_EQ(Menu({kDown, kEnter}), Next::ScreensRestart);
  // The chooser gets its search pattern through CurrentFile, which the menu must set before
  // calling it.
  EXPECT_EQ(chooserSawFile_, session_.state.DataDir + "*.txt");
  EXPECT_EQ(session_.viewer.LineCursor, 0);
  EXPECT_EQ(session_.viewer.PageRow, 0);
}

}  // namespace
