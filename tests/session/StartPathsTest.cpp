// The session's directories at a root and below one.
#include <gtest/gtest.h>

#include "session/StartPaths.h"
#include "tests/session/SessionFixture.h"

namespace {

class StartPathsTest : public SessionTest {};

TEST_F(StartPathsTest, RootKeepsOneBackslashAndAFolderGetsOne) {
  struct Case {
    const char* currentDir;
    const char* startDirectory;
    const char* programDir;
  };
  tree_.MakeDir("zek/mail");
  for (const Case c : {Case{"C:\\", "C:\\", "C:\\"}, Case{"C:\\ZEK", "C:\\ZEK", "C:\\ZEK\\"},
                       Case{"C:\\zek\\mail", "C:\\ZEK\\MAIL", "C:\\ZEK\\MAIL\\"}}) {
    SCOPED_TRACE(c.currentDir);
    dosfs::ChangeDir(c.currentDir);
    // A fresh state for each case, so no path left by the one before can satisfy a check.
    viewer::SessionState state;
    viewer::SetStartPaths(state);
    EXPECT_EQ(state.StartDrive, "C");
    EXPECT_EQ(state.StartDirectory, c.startDirectory);
    EXPECT_EQ(state.ProgramDir, c.programDir);
    EXPECT_EQ(state.FileDir, c.programDir);
    EXPECT_EQ(state.DataDirBare, std::string(c.programDir) + "Zekdat");
    EXPECT_EQ(state.DataDir, std::string(c.programDir) + "Zekdat\\");
  }
}

}  // namespace
