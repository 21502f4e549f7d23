// zekvsave's screen: notice row, indexing, the list viewer and its two failure
// screens.
#include "savedlist/SavedListView.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "common/console/PagedFileView.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/InstallHome.h"
#include "common/datastore/Journal.h"
#include "common/datastore/NumberFiles.h"
#include "platform/dosfs/HostFolders.h"
#include "platform/dosfs/dosfs.h"

namespace savedlist {
namespace {

using namespace console::colours;
constexpr int kBlinkingGreen = kGreen + kBlink;
constexpr int kNoticeRow = 25;
constexpr int kFailureBells = 3;
constexpr int kFailurePauseTicks = 72;

// The notice row: program name and notice, the key hint at columns 58-79.
constexpr std::string_view kNotice = " ZEKVSAVE.EXE  Saved-this-session list";
constexpr int kKeyHintColumn = 58;
// Written over the start of the notice row once the count is known.
constexpr std::string_view kCountNotice = " ZEKVSAVE.EXE  Saved this session";
static_assert(kCountNotice.size() == 33);

constexpr std::string_view kSetupMessage = "You MUST run the 'SETUPZEK' program first!";
constexpr std::string_view kTrySavingMessage = "Or try Saving a message and try again.";
constexpr std::string_view kSameErrorMessage =
    "If the same error occurs then please run 'SETUPZEK'.";
constexpr std::string_view kNotRecoveredMessage =
    "An interrupted change to the saved list could not be undone!";
constexpr std::string_view kWorking = "Working...";
constexpr int kWorkingRow = 12;
constexpr int kWorkingColumn = 36;

void WriteNoticeRow() {
  console::SetColor(kLightCyan, kBlue);
  console::WritePagedViewNotice(kNotice, kKeyHintColumn);
}

void WriteCountNotice(int count) {
  std::string text(kCountNotice);
  text += " " + std::to_string(count) + " ";
  text += "messages";
  console::WriteText(text, kNoticeRow, 1, console::MakeAttr(kLightCyan, kBlue));
}

void BellAndPause() {
  console::Bell(kFailureBells);
  console::Pause(kFailurePauseTicks);
}

void ShowSetupMessage() {
  console::Locate(5, 5);
  console::Print(kSetupMessage);
  BellAndPause();
}

// In the colours then in force, whatever the screen showed before; a file refused
// for what it is (a device, too large) is named below.
void ShowErrorScreen(const std::string& refusal) {
  console::Locate(5, 5);
  console::PrintLine(kSetupMessage);
  console::PrintLine(kTrySavingMessage);
  console::PrintLine();
  console::PrintLine(kSameErrorMessage);
  if (!refusal.empty()) {
    console::PrintLine();
    console::PrintLine(refusal);
  }
  BellAndPause();
}

// The record leads to another folder than this program's install; in the colours then
// in force.
void ShowMisdirectedRecord(const datastore::MisdirectedRecord& record) {
  console::Locate(5, 5);
  for (const std::string& line : datastore::MisdirectedRecordLines(record))
    console::PrintLine(line);
  BellAndPause();
}

// A change cut short earlier could not be undone; the list is shown as it stands.
void ShowNotRecovered() {
  console::Locate(5, 5);
  console::Print(kNotRecoveredMessage);
  BellAndPause();
}

// The SavedCount as the 16-bit integer it is stored as; empty when it cannot be one.
std::optional<int> ReadSavedCount(std::string_view dataDir) {
  const std::optional<std::int64_t> value =
      datastore::ReadFirstNumber(std::string(dataDir) + std::string(datastore::kSavedCount));
  if (!value || *value < std::numeric_limits<std::int16_t>::min() ||
      *value > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<int>(*value);
}

// False for every failure the error screen reports; host faults propagate.
bool ShowList(std::string_view programDir) {
  const std::string dataDir = datastore::DataDir(programDir);
  dosfs::File list = dosfs::OpenForBoundedRead(dataDir + std::string(datastore::kSavedList),
                                               datastore::kMaxDataFileBytes);
  const std::optional<int> count = ReadSavedCount(dataDir);
  if (!count) return false;

  console::SetColor(kBlinkingGreen, kBlack);
  console::Locate(kWorkingRow, kWorkingColumn);
  console::Print(kWorking);
  if (*count < 1) return false;
  console::LineIndex index;
  const std::size_t maxLines =
      static_cast<std::size_t>(*count) * datastore::kSavedListLinesPerMessage;
  if (!console::BuildLineIndex(list, maxLines, index)) return false;

  WriteCountNotice(*count);
  console::SetColor(kLightCyan, kBlack);
  console::RunPagedView(list, index, false);
  list.Close();
  return true;
}

}  // namespace

void ViewSavedList(std::string_view programDir) {
  console::ClearScreen();
  WriteNoticeRow();
  if (programDir == kNotSetUpText) {
    ShowSetupMessage();
    return;
  }
  bool shown = false;
  std::string refusal;
  try {
    const std::optional<datastore::MisdirectedRecord> misdirected =
        datastore::FindMisdirectedRecord(programDir,
                                         dosfs::RunningProgramFolder().value_or(std::string()));
    if (misdirected) {
      ShowMisdirectedRecord(*misdirected);
      return;
    }
    // Only the install's own data directory is ever rolled back.
    if (datastore::RecoverJournal(datastore::DataDir(programDir), std::chrono::milliseconds(0)) ==
        datastore::Recovery::Stuck)
      ShowNotRecovered();
    shown = ShowList(programDir);
  } catch (const dosfs::DosFault& fault) {
    // A missing or unreadable file is what the error screen reports.
    if (fault.code() == dosfs::kBadFileMode) refusal = fault.what();
  }
  if (!shown) ShowErrorScreen(refusal);
}

}  // namespace savedlist
