// The question after archiving whether to erase the conference files, the only
// place that deletes them in bulk.
#include <string>
#include <vector>

#include "common/console/LineInput.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/dialogs/SessionDialogs.h"
#include "common/files/StringHelpers.h"
#include "platform/dosfs/dosfs.h"

namespace dialogs {

using namespace console::colours;

namespace {

constexpr int kLettersAllowed = 1;

// Deletes the files of the current directory whose names begin with "(": the
// conference files and their index files. Directories, hidden and system files
// stay, as the erase command leaves them.
void EraseConferenceFiles() {
  constexpr std::uint8_t kKept =
      dosfs::kAttrDirectory | dosfs::kAttrVolume | dosfs::kAttrHidden | dosfs::kAttrSystem;
  // Every file is found before any goes: a delete can renumber the aliases the listing
  // gave the others, so each is deleted under the name it has by then.
  std::vector<std::string> doomed;
  for (const dosfs::DirEntry& entry : dosfs::Search("*.*")) {
    if (entry.name.empty() || entry.name.front() != '(' || (entry.attr & kKept) != 0) continue;
    doomed.push_back(dosfs::ResolveExisting(entry.name));
  }
  for (const std::string& hostPath : doomed) dosfs::Delete(dosfs::HostToDos(hostPath));
}

}  // namespace

void AskEraseConferences(std::string_view name, std::string& result) {
  console::SetColor(kLightGrey, kBlue, kBlue);
  console::Locate(13, 49);
  console::Print("ESC = NO");
  console::Locate(9, 2);
  console::PrintLine(std::string(name) + "...");
  console::Locate(10, 2);
  console::Print("Do you want me to erase your conferences for you ? ");
  console::Print("   Y/N   [ ]");
  console::Print(" then Enter");  // the answer is a field: a key alone does nothing yet
  console::Locate(10, 63);
  console::SetColor(kLightRed + kBlink, kBlue);

  std::string& answer = console::InputBuffer;
  answer.clear();
  console::LineInput(1, answer, kLettersAllowed);
  files::UpperCase(answer);
  if (answer != "Y") return;

  dosfs::ChangeDir(datastore::kDataDirName);
  EraseConferenceFiles();
  result = kStartOver;
}

}  // namespace dialogs
