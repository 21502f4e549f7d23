// The conference list mode: prompt, collection of the entries, and the two ways
// out, the list file for the viewer and the print job.
#include "checker/ListMode.h"

#include <optional>
#include <string>
#include <vector>

#include "checker/ConferenceList.h"
#include "checker/ListScreens.h"
#include "common/console/Keys.h"
#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/ParseRequest.h"
#include "common/datastore/TextFiles.h"
#include "platform/dosfs/dosfs.h"
#include "platform/printer/printer.h"

namespace checker {
namespace {

constexpr int kPromptRow = 23;
constexpr int kWorkingRow = 24;
constexpr int kTextColumn = 2;
// Blanks printed from column 2 reach column 39, which covers the 30 characters of the prompt.
constexpr int kClearedColumns = 38;
constexpr int kWorkingColumn = 16;
constexpr std::string_view kPrompt = "List to (S)creen or (P)rinter?";
constexpr std::string_view kWorking = "Working";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\f";

enum class ListChoice { Screen, Printer, Quit };

ListChoice AskListChoice() {
  // Both rows are wiped, because the working text later goes on the second one.
  for (int row : {kPromptRow, kWorkingRow}) {
    console::Locate(row, kTextColumn);
    console::Print(std::string(kClearedColumns, ' '));
  }
  console::Locate(kPromptRow, kTextColumn);
  console::Print(kPrompt);
  // Keys other than the two choices, in either case, and Esc are ignored and the wait goes on.
  for (;;) {
    const console::KeyPair key = console::WaitKeyPair();
    switch (key.ascii) {
      case 'S':
      case 's':
        return ListChoice::Screen;
      case 'P':
      case 'p':
        return ListChoice::Printer;
      case console::keys::kEsc.ascii:
        return ListChoice::Quit;
      default:
        break;
    }
  }
}

std::optional<std::string> ReadListedDirectory(std::string_view programDir) {
  return datastore::ListedDirectoryOf(
      datastore::ReadLines(ProgramFile(programDir, datastore::kParseBbsFile)));
}

// What the list is made of: the registry and the entries, in list order.
struct ConferenceList {
  std::vector<std::string> registryLines;
  std::vector<ConferenceEntry> entries;
  // These hold indexes into entries, so entries must not be reordered or shortened once ListOrder
  // has run.
  std::vector<ListItem> items;
};

enum class Collected { List, NoBbs, NothingToSee };

// Fills list step by step; it is complete only when the result is List, and the other results may
// leave it partly filled.
Collected CollectList(std::string_view programDir, ConferenceList& list) {
  try {
    list.registryLines = datastore::ReadLines(ProgramFile(programDir, datastore::kBbsRegistry));
    if (list.registryLines.size() <= 1) return Collected::NoBbs;
    const std::optional<std::string> dir = ReadListedDirectory(programDir);
    if (!dir) return Collected::NothingToSee;
    std::optional<std::vector<ConferenceEntry>> entries = CollectConferenceEntries(*dir);
    if (!entries) return Collected::NothingToSee;
    list.entries = std::move(*entries);
  } catch (const dosfs::DosFault&) {
    return Collected::NothingToSee;  // the registry or the request could not be read
  }
  // Works in memory only, so it can stay outside the try. If no entry's BBS line is registered,
  // items is empty and the result is still List, with no lines to write.
  list.items = ListOrder(list.registryLines, list.entries);
  return Collected::List;
}

// Looks only at items that will be listed; a short BBS line that is not in the registry does not
// stop the list.
bool HasUnlistableBbsLine(const ConferenceList& list) {
  for (const ListItem& item : list.items) {
    if (list.entries[item.entry].bbsLine.size() < kMinListedBbsLine) return true;
  }
  return false;
}

// Each list line with its CR LF, handed to write in list order.
template <typename Write>
void WriteListLines(const ConferenceList& list, Write&& write) {
  // Screen and printer get the same bytes through this one loop. The text passed to write lives
  // only for that call, so write must not keep a view of it.
  for (const ListItem& item : list.items) {
    std::string line = ListLine(list.entries[item.entry], item.registryLine);
    line += kLineEnd;
    write(line);
  }
}

void ShowOnScreen(std::string_view programDir, const ConferenceList& list) {
  const std::string listPath = ProgramFile(programDir, datastore::kListBbsFile);
  try {
    dosfs::File file(listPath, dosfs::OpenMode::Write);
    WriteListLines(list, [&file](std::string_view bytes) { file.Write(bytes); });
    // Closed inside the try, so that a fault on closing is reported too and the file is finished
    // before ViewConferenceList runs.
    file.Close();
  } catch (const dosfs::DosFault& fault) {
    ShowListFailure({" The conference list could not be written to zeksbbs.dat:",
                     " " + std::string(fault.what())});
    return;
  }
  // Drops keys pressed while the list was being made, so they do not act on the list view.
  console::FlushKeys();
  ViewConferenceList(programDir);
}

void PrintList(const ConferenceList& list) {
  try {
    printer::PrintJob job = printer::OpenPrinter();
    WriteListLines(list, [&job](std::string_view bytes) { job.Write(bytes); });
    // Ejects the last page, which a printer may otherwise hold until more data comes.
    job.Write(kFormFeed);
    job.Close();
  } catch (const dosfs::DosFault&) {
    // Every fault, from opening the printer to closing the job, shows the same message.
    ShowListFailure({kPrinterNotReady});
    return;
  }
  console::FlushKeys();
}

}  // namespace

ModeEnd ListMode(std::string_view programDir) {
  const ListChoice choice = AskListChoice();
  if (choice == ListChoice::Quit) return ModeEnd::Done;
  console::Locate(kWorkingRow, kWorkingColumn);
  console::Print(kWorking);
  console::PresentFrame();  // no key is awaited before the list is made, which takes a while

  ConferenceList list;
  switch (CollectList(programDir, list)) {
    case Collected::NothingToSee:
      return ModeEnd::NothingToSee;
    case Collected::NoBbs:
      // An empty registry is no failure: the mode ends without a message or the nothing-to-see
      // stop.
      console::FlushKeys();
      return ModeEnd::Done;
    case Collected::List:
      break;
  }
  // Guards the precondition of ListLine before any output starts, so one short line refuses the
  // whole list and no file or print job is begun.
  if (HasUnlistableBbsLine(list)) {
    ShowListFailure({" The conference list cannot be made: a BBS line in zekbbs.dat",
                     " is shorter than 6 characters."});
    return ModeEnd::Done;
  }
  if (choice == ListChoice::Screen)
    ShowOnScreen(programDir, list);
  else
    PrintList(list);
  // Also reached after a failed write or print. ShowListFailure has already told the user, so
  // NothingToSee is not returned on top of it.
  return ModeEnd::Done;
}

}  // namespace checker
