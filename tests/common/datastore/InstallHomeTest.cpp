// The install a program belongs to, from the home files, against the folder its
// install-path record leads to.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/datastore/InstallHome.h"
#include "platform/dosfs/dosfs.h"
#include "tests/support/TempDrive.h"
#include "tests/support/Unprivileged.h"

namespace {

// Builds small installs on a temporary drive, where each home file holds the host path of the
// folder it claims as its install. The tests then pass FindMisdirectedRecord a DOS path from the
// record and the program's host folder, and look at which install, if any, it reports as
// misdirected. Giving Install two different names makes a copied install, whose home file still
// points at the original.
class InstallHome : public zek_test::TempDriveTest {
 public:
  // An install in host folder name whose home file names the host folder home.
  void Install(const std::string& name, const std::string& home) {
    tree_.Write(name + "/zekdat/zekhome.dat", datastore::InstallHomeText(tree_.Host(home)));
  }
  // A data directory without a home file, as an older setupzek left it.
  void OlderInstall(const std::string& name) { tree_.MakeDir(name + "/zekdat"); }
};

TEST_F(InstallHome, TheRecordMustLeadToTheProgramsOwnInstall) {
  struct Case {
    const char* name;
    void (*arrange)(InstallHome&);
    const char* programFolder;  // host folder under the drive; "" when unknown
    const char* recordDir;      // the record's ProgramDir
    // Host folder under the drive of the install expected to be reported; nullopt when the record
    // is accepted or cannot be checked.
    std::optional<const char*> misdirectedTo;
  } const cases[] = {
      {"program in its install, record leads there",
       [](InstallHome& t) { t.Install("zek", "zek"); }, "zek", "C:\\ZEK\\", std::nullopt},
      {"program in its install, record leads to another install",
       [](InstallHome& t) {
         // Both installs are sound in themselves, so the result must come from comparing the
         // record with the program's own folder.
         t.Install("zek", "zek");
         t.Install("other", "other");
       },
       "zek", "C:\\OTHER\\", "zek"},
      {"program in its install, record leads nowhere",
       [](InstallHome& t) { t.Install("zek", "zek"); }, "zek", "C:\\GONE\\", "zek"},
      {"program elsewhere, record leads to an install naming itself",
       [](InstallHome& t) { t.Install("zek", "zek"); }, "bin", "C:\\ZEK\\", std::nullopt},
      {"program folder unknown, record leads to a copy of an install",
       [](InstallHome& t) {
         t.Install("zek", "zek");
         // The copy's home file names zek, so the folder the record leads to disagrees with its
         // own home file. With no program folder to go by, zek is the install reported.
         t.Install("copy", "zek");
       },
       "", "C:\\COPY\\", "zek"},
      {"no home files: an install of before, not checked",
       [](InstallHome& t) { t.OlderInstall("zek"); }, "zek", "C:\\ELSE\\", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one drive, so an install left by an earlier case could change what the next
    // one finds.
    for (const char* dir : {"zek", "other", "copy", "bin"})
      std::filesystem::remove_all(tree_.Root() / dir);
    c.arrange(*this);
    // An unknown folder must reach the function as an empty string, so it is not turned into a
    // host path.
    const std::string programFolder = *c.programFolder ? tree_.Host(c.programFolder) : "";
    if (!programFolder.empty()) tree_.MakeDir(c.programFolder);

    const std::optional<datastore::MisdirectedRecord> found =
        datastore::FindMisdirectedRecord(c.recordDir, programFolder);

    // Stops the test on a mismatch, since the lines below dereference both optionals; when both
    // are empty there is nothing more to compare.
    ASSERT_EQ(found.has_value(), c.misdirectedTo.has_value());
    if (!found) continue;
    EXPECT_EQ(found->installFolder, tree_.Host(*c.misdirectedTo));
    // The message mixes two kinds of path: the install as a host folder, and the record's path in
    // its DOS form.
    EXPECT_EQ(datastore::MisdirectedRecordLines(*found),
              (std::vector<std::string>{
                  "You must run 'SETUPZEK' again for the install in", tree_.Host(*c.misdirectedTo),
                  "Its install path " + std::string(c.recordDir) + " no longer leads there."}));
  }
}

// A missing home file means an older install that is not checked, so an unreadable one must not be
// taken for missing, or a wrong record would go unnoticed.
TEST_F(InstallHome, AHomeFileThatCannotBeReadIsAFaultNotAPass) {
  Install("zek", "zek");
  namespace fs = std::filesystem;
  // Opens the drive's root to other users, so that the unprivileged run can get as far as the home
  // file and fails there, not on the way.
  fs::permissions(tree_.Root(), fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::add);
  // Removing the permission bits does not stop a privileged user from reading, which is why the
  // call below runs unprivileged.
  fs::permissions(tree_.Root() / "zek" / "zekdat" / "zekhome.dat", fs::perms::none);
  // Both ways to the install: from the program's folder and from the record.
  for (const std::string& programFolder : {tree_.Host("zek"), std::string()}) {
    SCOPED_TRACE(programFolder);
    // The lambda reports through its return value: 0 when the expected DosFault came, 1 when the
    // call returned normally, whatever its result.
    const int status = zek_test::RunUnprivileged([&programFolder] {
      try {
        datastore::FindMisdirectedRecord("C:\\ZEK\\", programFolder);
      } catch (const dosfs::DosFault&) {
        return 0;
      }
      return 1;
    });
    EXPECT_EQ(status, 0);
  }
}

}  // namespace
