// Kept folder listings: what another process changes is seen, what this process
// changes is seen at once, and a name resolves to the same host name whether a
// listing is kept or its spellings are tried.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dosfs/dosfs.h"
#include "tests/platform/dosfs/FaultOf.h"
#include "tests/support/TempDrive.h"
#include "tests/support/Unprivileged.h"

namespace dosfs_test {
namespace {

using FolderListingTest = zek_test::TempDriveTest;
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

constexpr std::time_t kHour = 3600;

timespec FolderTime(const std::string& hostDir) {
  struct stat st {};
  EXPECT_EQ(stat(hostDir.c_str(), &st), 0) << hostDir;
  return st.st_mtim;
}

void SetFolderTime(const std::string& hostDir, timespec time) {
  const timespec times[2] = {time, time};
  ASSERT_EQ(utimensat(AT_FDCWD, hostDir.c_str(), times, 0), 0) << hostDir;
}

// The folder's time moved from now by seconds: into the past, a folder untouched
// for a while; into the future, one whose last change is not yet behind us.
void ShiftFolderTime(const std::string& hostDir, std::time_t seconds) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  now.tv_sec += seconds;
  SetFolderTime(hostDir, now);
}

// Runs change in a child process, as a program started from ours or the user's shell
// changes a folder.
void InOtherProcess(const std::function<bool()>& change) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(change() ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The names a search of the folder lists, "." and ".." left out.
Names Listed(const std::string& dosFolder) {
  Names names;
  for (const dosfs::DirEntry& entry : dosfs::Search(dosFolder + "\\*.*")) {
    if (entry.name != "." && entry.name != "..") names.push_back(entry.name);
  }
  return names;
}

TEST_F(FolderListingTest, ListingsSeeWhatOtherProcessesChange) {
  struct Case {
    const char* what;
    std::time_t folderTimeShift;
    bool keepsFolderTime;  // the change leaves the folder's time as it was, as one
                           // within the same step of the file system's clock does
  };
  const Case cases[] = {
      {"a folder untouched for an hour", -kHour, false},
      {"a folder whose last change is not behind us", kHour, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = "d" + std::to_string(++n);
    const std::string dosFolder = "C:\\" + folder;
    tree_.Write(folder + "/old.txt", "old");
    ShiftFolderTime(tree_.Host(folder), c.folderTimeShift);
    ASSERT_EQ(Listed(dosFolder), Names{"OLD.TXT"});
    const timespec before = FolderTime(tree_.Host(folder));

    InOtherProcess([&] {
      const std::string dir = tree_.Host(folder) + "/";
      const int made = open((dir + "more name.txt").c_str(), O_CREAT | O_WRONLY, 0644);
      const bool changed = made >= 0 && close(made) == 0 &&
                           std::rename((dir + "old.txt").c_str(), (dir + "new.txt").c_str()) == 0;
      const timespec times[2] = {before, before};
      return changed && (!c.keepsFolderTime || utimensat(AT_FDCWD, dir.c_str(), times, 0) == 0);
    });

    EXPECT_EQ(Listed(dosFolder), (Names{"MORENA~1.TXT", "NEW.TXT"}));
    EXPECT_EQ(dosfs::ResolveExisting(dosFolder + "\\NEW.TXT"), tree_.Host(folder + "/new.txt"));
    EXPECT_EQ(dosfs::ResolveExisting(dosFolder + "\\MORENA~1.TXT"),
              tree_.Host(folder + "/more name.txt"));
    EXPECT_EQ(FaultOf([&] { dosfs::ResolveExisting(dosFolder + "\\OLD.TXT"); }),
              dosfs::kFileNotFound);
  }
}

// Each change is made with the folders' times put back afterwards, so only the
// layer's own bookkeeping can show it.
TEST_F(FolderListingTest, ChangesOfThisProcessAreSeenAtOnce) {
  tree_.Write("d/old.txt", "old");
  tree_.MakeDir("e");
  struct Step {
    std::function<void()> change;
    Names inD;
    Names inE;
  };
  const Step steps[] = {
      {[] { dosfs::WriteWholeFile("C:\\D\\Added.txt", "added"); }, {"ADDED.TXT", "OLD.TXT"}, {}},
      {[] { dosfs::AppendToFile("C:\\E\\LOG.TXT", "line"); },
       {"ADDED.TXT", "OLD.TXT"},
       {"LOG.TXT"}},
      {[] { dosfs::Rename("C:\\D\\OLD.TXT", "C:\\D\\RENAMED.TXT"); },
       {"ADDED.TXT", "RENAMED.TXT"},
       {"LOG.TXT"}},
      {[] { dosfs::MakeDir("C:\\D\\SUB"); }, {"ADDED.TXT", "RENAMED.TXT", "SUB"}, {"LOG.TXT"}},
      {[] { dosfs::Delete("C:\\D\\ADDED.TXT"); }, {"RENAMED.TXT", "SUB"}, {"LOG.TXT"}},
      {[] { dosfs::Rename("C:\\D\\RENAMED.TXT", "C:\\E\\MOVED.TXT"); },
       {"SUB"},
       {"LOG.TXT", "MOVED.TXT"}},
  };
  ShiftFolderTime(tree_.Host("d"), -kHour);
  ShiftFolderTime(tree_.Host("e"), -kHour);
  const timespec dTime = FolderTime(tree_.Host("d"));
  const timespec eTime = FolderTime(tree_.Host("e"));
  ASSERT_EQ(Listed("C:\\D"), Names{"OLD.TXT"});
  ASSERT_EQ(Listed("C:\\E"), Names{});
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++n));
    step.change();
    SetFolderTime(tree_.Host("d"), dTime);
    SetFolderTime(tree_.Host("e"), eTime);
    EXPECT_EQ(Listed("C:\\D"), step.inD);
    EXPECT_EQ(Listed("C:\\E"), step.inE);
  }
}

// Several host names equal but for case: the first in byte order answers to the
// upper-case name and the others have aliases, when the spellings are tried (no
// listing kept) as when a kept listing answers. The folder holds enough other names
// that trying the 64 spellings of NOTE.MD is worth it; CORRESPONDENCE.TXT has too many.
TEST_F(FolderListingTest, TheFirstSpellingInByteOrderWinsWithOrWithoutAKeptListing) {
  for (const char* name :
       {"nOTE.md", "NoTe.md", "note.md", "correspondence.TXT", "Correspondence.txt"})
    tree_.Write(std::string("d/") + name, name);
  for (int i = 0; i < 200; ++i) tree_.Write("d/other-" + std::to_string(i));
  struct Case {
    const char* what;
    std::time_t folderTimeShift;
  };
  for (const Case& c : {Case{"spellings tried", kHour}, Case{"listing kept", -kHour}}) {
    SCOPED_TRACE(c.what);
    ShiftFolderTime(tree_.Host("d"), c.folderTimeShift);
    Listed("C:\\D");
    EXPECT_EQ(dosfs::ResolveExisting("C:\\D\\NOTE.MD"), tree_.Host("d/NoTe.md"));
    EXPECT_EQ(dosfs::ResolveExisting("C:\\D\\NOTE~2.MD"), tree_.Host("d/note.md"));
    EXPECT_EQ(dosfs::ResolveExisting("C:\\D\\Correspondence.TXT"),
              tree_.Host("d/Correspondence.txt"));
    EXPECT_EQ(dosfs::HostToDos(tree_.Host("d/NoTe.md")), "C:\\D\\NOTE.MD");
    EXPECT_EQ(dosfs::HostToDos(tree_.Host("d/nOTE.md")), "C:\\D\\NOTE~1.MD");
    EXPECT_EQ(FaultOf([] { dosfs::ResolveExisting("C:\\D\\NOT.MD"); }), dosfs::kFileNotFound);
  }
}

// What trying the spellings found is kept too, and follows the same changes: another
// process adding a name that sorts first (with the folder's time moved, or within one
// clock step), and this process deleting the name.
TEST_F(FolderListingTest, NamesFoundByTheirSpellingsFollowChanges) {
  for (int i = 0; i < 200; ++i) tree_.Write("d/other-" + std::to_string(i));
  const std::string d = tree_.Host("d");
  const auto AddFirstSpelling = [&](bool keepFolderTime) {
    const timespec before = FolderTime(d);
    InOtherProcess([&] {
      const int made = open((d + "/Note.md").c_str(), O_CREAT | O_WRONLY, 0644);
      const timespec times[2] = {before, before};
      return made >= 0 && close(made) == 0 &&
             (!keepFolderTime || utimensat(AT_FDCWD, d.c_str(), times, 0) == 0);
    });
  };
  for (const bool recent : {false, true}) {
    SCOPED_TRACE(recent ? "folder time not yet past" : "folder untouched for an hour");
    tree_.Write("d/note.md", "n");
    ShiftFolderTime(d, recent ? kHour : -kHour);
    EXPECT_EQ(dosfs::ResolveExisting("C:\\D\\NOTE.MD"), tree_.Host("d/note.md"));
    AddFirstSpelling(recent);
    EXPECT_EQ(dosfs::ResolveExisting("C:\\D\\NOTE.MD"), tree_.Host("d/Note.md"));

    ShiftFolderTime(d, -kHour);
    const timespec aged = FolderTime(d);
    EXPECT_EQ(dosfs::ResolveExisting("C:\\D\\NOTE.MD"), tree_.Host("d/Note.md"));
    dosfs::Delete("C:\\D\\NOTE.MD");
    SetFolderTime(d, aged);
    EXPECT_EQ(dosfs::ResolveExisting("C:\\D\\NOTE.MD"), tree_.Host("d/note.md"));
    dosfs::Delete("C:\\D\\NOTE.MD");
  }
}

// A name in another case inside a folder we may not enter is refused for that reason,
// not reported missing because none of its spellings could be seen.
TEST_F(FolderListingTest, AFolderWeMayNotEnterIsAnAccessFault) {
  tree_.Write("locked/note.md", "n");
  fs::permissions(tree_.Host("locked"), fs::perms::owner_all);
  const int code = zek_test::RunUnprivileged(
      [] { return FaultOf([] { dosfs::ResolveExisting("C:\\LOCKED\\NOTE.MD"); }); });
  EXPECT_EQ(code, dosfs::kPathFileAccess);
}

}  // namespace
}  // namespace dosfs_test
