// A session over a fresh folder mapped as drive C:, which is also the current
// directory: the program directory is C:\ with its data directory C:\zekdat\, and the
// user is Ann. Message files are laid down as host files, index files read back as
// numbers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/datastore/DataFiles.h"
#include "common/datastore/NumberFiles.h"
#include "platform/dosfs/dosfs.h"
#include "session/Session.h"
#include "tests/support/CurrentDir.h"
#include "tests/support/TempTree.h"

inline const std::string kSep(datastore::kSeparatorLine);

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.MakeDir("zekdat");
    std::filesystem::current_path(tree_.Root());
    dosfs::ConfigureDrives("C=" + tree_.Host());
    session_.state.UserName = "Ann";
    session_.state.ProgramDir = "C:\\";
    session_.state.FileDir = "C:\\";
    session_.state.DataDir = "C:\\zekdat\\";
    session_.state.DataDirBare = "C:\\zekdat";
  }

  // Lays down a message file of the program directory and makes it the one loaded.
  void UseFile(const std::string& name, const std::string& bytes) {
    tree_.Write(name, bytes);
    session_.state.CurrentFile = name;
  }
  // The numbers of one of the loaded file's index files (".rec", ".num", ".mes").
  std::vector<std::int64_t> Numbers(const std::string& extension) const {
    return datastore::ReadNumberList(session_.state.DataDir +
                                     datastore::MessageFileBase(session_.state.CurrentFile) +
                                     extension);
  }
  std::string Data(const std::string& name) const { return tree_.Read("zekdat/" + name); }
  void WriteData(const std::string& name, const std::string& bytes) const {
    tree_.Write("zekdat/" + name, bytes);
  }

  zek_test::ScopedCurrentDir savedDir_;
  zek_test::TempTree tree_{"zekvw."};
  viewer::Session session_;
};
