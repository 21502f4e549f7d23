// An install whose DOS form holds a short alias: once a new folder beside it takes
// the alias, the record in its zekrep and zekvsave leads there. Both programs then
// refuse and name the install to set up again; no file anywhere changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "common/datastore/InstallPathRecord.h"
#include "tests/capture/CaptureInstall.h"
#include "tests/support/HostFiles.h"
#include "tests/support/ProgramRun.h"

namespace {

using zek_test::ProgramResult;

namespace fs = std::filesystem;

// Every file under root but the programs (large, and never written by a run): its
// bytes and modification time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& root) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const bool program = (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
    if (entry.is_regular_file() && !program)
      files[entry.path().string()] = {zek_test::ReadHostFile(entry.path()),
                                      entry.last_write_time()};
  }
  return files;
}

class MisdirectedRecord : public CaptureInstall {
 public:
  void SetUp() override {
    CaptureInstall::SetUp();
    ASSERT_EQ(RunSetup(aliased_).status, 0);
    ASSERT_EQ(datastore::ReadInstallPathFromFile(zek_test::ReadHostFile(aliased_ / "zekrep"),
                                                 "This is unique no?"),
              "C:\\MYINST~1\\");
    WriteCurrentMsg(MakeMessage(8, "Misdirected"));
    ASSERT_EQ(RunProgramAt(aliased_ / "zekrep", {}).status, 0);
  }

  // "my inst2" sorts before "my install", so it takes the alias MYINST~1.
  const fs::path aliased_ = root_ / "my install";
  const fs::path sibling_ = root_ / "my inst2";
};

TEST_F(MisdirectedRecord, ZekrepAndZekvsaveRefuseWhenANewFolderTakesTheAlias) {
  struct Case {
    const char* name;
    void (*arrange)(MisdirectedRecord&);
  } const cases[] = {
      {"a plain folder", [](MisdirectedRecord& t) { fs::create_directories(t.sibling_); }},
      {"a folder with a data directory",
       [](MisdirectedRecord& t) {
         fs::create_directories(t.sibling_ / "zekdat");
         zek_test::WriteHostFile(t.sibling_ / "zekdat" / "CONFDATE.DAT", "");
       }},
      {"another install",
       [](MisdirectedRecord& t) { ASSERT_EQ(t.RunSetup(t.sibling_).status, 0); }},
      {"a copy of the install",
       [](MisdirectedRecord& t) { fs::copy(t.aliased_, t.sibling_, fs::copy_options::recursive); }},
  };
  const std::string install = "\n" + aliased_.string() + "\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(sibling_);
    c.arrange(*this);
    const auto before = Snapshot(root_);

    const ProgramResult capture = RunProgramAt(aliased_ / "zekrep", {});
    EXPECT_EQ(capture.status, 0);
    EXPECT_NE(capture.out.find("You must run 'SETUPZEK' again for the install in" + install +
                               "Its install path C:\\MYINST~1\\ no longer leads there.\n"
                               "Nothing was saved."),
              std::string::npos)
        << capture.out;
    const ProgramResult view = RunProgramAt(aliased_ / "zekvsave", {});
    EXPECT_EQ(view.status, 0);
    EXPECT_NE(view.out.find("You must run 'SETUPZEK' again for the install in" + install +
                            "Its install path C:\\MYINST~1\\ no longer leads there."),
              std::string::npos)
        << view.out;
    EXPECT_TRUE(Snapshot(root_) == before);
  }

  // Set up again, the record holds the install's new alias and leads home.
  ASSERT_EQ(RunSetup(aliased_).status, 0);
  ASSERT_EQ(RunProgramAt(aliased_ / "zekrep", {}).status, 0);
  EXPECT_EQ(CountLines(zek_test::ReadHostFile(aliased_ / "$current.txt")), 16);
}

TEST_F(MisdirectedRecord, AnInstallWithoutHomeFileIsNotChecked) {
  // Made by an older setupzek: the record is used as it stands, as before.
  fs::remove(aliased_ / "zekdat" / "zekhome.dat");
  ASSERT_EQ(RunProgramAt(aliased_ / "zekrep", {}).status, 0);
  EXPECT_EQ(CountLines(zek_test::ReadHostFile(aliased_ / "$current.txt")), 16);
}

}  // namespace
