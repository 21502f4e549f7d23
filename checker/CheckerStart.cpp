// The shared start-up of zekcheck and its nothing-to-see stop.
#include "checker/CheckerStart.h"

#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/Journal.h"
#include "common/files/DirServices.h"
#include "common/files/ResultCodes.h"
#include "platform/dosfs/dosfs.h"

namespace checker {
namespace {

constexpr int kSearchNormalFiles = dosfs::kAttrArchive;
constexpr std::string_view kNothingToSee = "Nothing to see.......................";
constexpr int kNothingToSeeRow = 22;
constexpr int kTextColumn = 2;
constexpr int kNothingToSeeTicks = 36;
constexpr std::string_view kNotRecovered = "Could not undo an interrupted change!";
constexpr int kNotRecoveredRow = 20;

// A registry of no bytes holds no BBS line, so giving it its warning line renumbers
// nothing; a creation that failed on a full disk leaves one behind.
bool IsEmptyFile(const std::string& path) {
  try {
    return dosfs::File(path, dosfs::OpenMode::Read).Size() == 0;
  } catch (const dosfs::DosFault&) {
    return false;  // unreadable: kept as it is, and the mode's own reads fail on it
  }
}

}  // namespace

std::string ProgramFile(std::string_view programDir, std::string_view name) {
  std::string path(programDir);
  path += name;
  return path;
}

void ShowTitlePicture(std::string_view programDir) {
  console::SetGraphicsMode();
  try {
    console::LoadScreenImage(ProgramFile(programDir, datastore::kTitlePicture));
  } catch (const dosfs::DosFault&) {
    // Without its picture the screen stays blank; the texts over it still show.
  }
}

bool EnsureBbsRegistry(std::string_view programDir) {
  const std::string registry = ProgramFile(programDir, datastore::kBbsRegistry);
  const int found = files::FindFirstInternal(registry, kSearchNormalFiles);
  if (found == files::kOk && !IsEmptyFile(registry)) return true;
  // Only a registry that is really absent (or empty) is made anew: rewriting one that
  // merely could not be listed would renumber every BBS of the conference files.
  if (found != files::kOk && found != files::kFileNotFound) return false;
  try {
    datastore::Journal journal(datastore::DataDir(programDir), datastore::kLockWait);
    if (journal.Started() != datastore::JournalStart::Ready) return false;
    journal.Rewrite(registry, std::string(datastore::kBbsRegistryFirstLine) + "\r\n");
    journal.Commit();
  } catch (const dosfs::DosFault&) {
    return false;  // the journal has put the registry back as it was
  }
  return true;
}

void RecoverInterruptedChange(std::string_view programDir) {
  // Another program's change under way is its own: only a left-over journal is undone.
  const datastore::Recovery recovery =
      datastore::RecoverJournal(datastore::DataDir(programDir), std::chrono::milliseconds(0));
  if (recovery != datastore::Recovery::Stuck) return;
  console::Bell();
  console::Locate(kNotRecoveredRow, kTextColumn);
  console::Print(kNotRecovered);
  console::WaitTicks(kNothingToSeeTicks);
}

void NothingToSee() {
  console::Bell();
  console::Locate(kNothingToSeeRow, kTextColumn);
  console::Print(kNothingToSee);
  console::WaitTicks(kNothingToSeeTicks);
}

}  // namespace checker
