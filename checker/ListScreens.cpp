// The list viewer of zekcheck and its failure screen.
#include "checker/ListScreens.h"

#include <cstdint>
#include <string>

#include "checker/CheckerStart.h"
#include "common/console/PagedFileView.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "platform/dosfs/dosfs.h"

namespace checker {
namespace {

using namespace console::colours;

// Shows the conference list file in the scrolling viewer and removes it afterwards, whatever the
// viewing came to. ViewListFile reports its end as a ViewEnd or lets a disk fault escape;
// ViewConferenceList turns both into one value, tries the deletion, and only then picks the
// failure screen, if one is due. ShowListFailure draws that screen and holds it until a key is
// pressed.
constexpr int kSettleTicks = 3;
constexpr int kFailureBells = 3;

// The notice row: program name and notice, the key hint at columns 57-78.
constexpr std::string_view kNotice = "ZEKCHECK.EXE  Conference list";
constexpr int kKeyHintColumn = 57;
constexpr std::string_view kPressAnyKey = " Press any key to return to ZEKVIEW.";

enum class ViewEnd { Shown, TooLong, Unreadable, Undeletable };

ViewEnd ViewListFile(const std::string& listPath) {
  console::SetTextMode();
  console::WaitTicks(kSettleTicks);
  console::WritePagedViewNotice(kNotice, kKeyHintColumn);
  console::SetColor(kLightCyan, kBlack);
  dosfs::File list(listPath, dosfs::OpenMode::Read);
  console::LineIndex index;
  // More lines than kMaxListLines is a result, not a fault, so the caller can tell it from a file
  // that cannot be read.
  if (!console::BuildLineIndex(list, kMaxListLines, index)) return ViewEnd::TooLong;
  console::RunPagedView(list, index, true);
  list.Close();
  return ViewEnd::Shown;
}

}  // namespace

void ViewConferenceList(std::string_view programDir) {
  const std::string listPath = ProgramFile(programDir, datastore::kListBbsFile);
  ViewEnd end = ViewEnd::Shown;
  std::string fault;
  try {
    end = ViewListFile(listPath);
  } catch (const dosfs::DosFault& failure) {
    end = ViewEnd::Unreadable;
    fault = failure.what();
  }
  // The deletion waits until ViewListFile has returned and its local File object is gone.
  try {
    dosfs::Delete(listPath);
  } catch (const dosfs::DosFault& failure) {
    // The first failure wins: a failed deletion is reported only when the list was shown, so it
    // cannot hide why the viewing failed.
    if (end == ViewEnd::Shown) {
      end = ViewEnd::Undeletable;
      fault = failure.what();
    }
  }
  switch (end) {
    case ViewEnd::Shown:
      break;
    case ViewEnd::TooLong:
      // The views point into strings that live only until this call returns, so ShowListFailure
      // must not keep them.
      ShowListFailure({" The conference list is too long to show:",
                       " it has more than " + std::to_string(kMaxListLines) + " lines."});
      break;
    case ViewEnd::Unreadable:
      ShowListFailure({" The conference list could not be shown:", " " + fault});
      break;
    case ViewEnd::Undeletable:
      ShowListFailure({" The list file zeksbbs.dat could not be deleted:", " " + fault});
      break;
  }
}

void ShowListFailure(std::initializer_list<std::string_view> reason) {
  console::Bell(kFailureBells);
  console::SetTextMode();
  console::SetColor(kLightGrey, kBlack);
  console::Locate(1, 1);
  for (std::string_view line : reason) console::PrintLine(line);
  console::PrintLine();
  console::PrintLine();
  console::PrintLine(kPressAnyKey);
  console::WaitKeyPair();
}

}  // namespace checker
