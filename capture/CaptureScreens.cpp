// zekrep's screen texts and colours.
#include "capture/CaptureScreens.h"

#include <string>

#include "common/console/console.h"
#include "common/datastore/DataFiles.h"
#include "common/datastore/NumberLine.h"

namespace capture {

namespace {

using namespace console::colours;

constexpr int kNoticePause = 72;

// A refusal: its reason in yellow at row 5, what it means below it in light grey.
void ShowRefusal(std::string_view reason, std::string_view line7, std::string_view line8) {
  // ShowRefusal sets the colour before clearing, and each PrintAt then names its own colours, so
  // the rows do not depend on what was printed before.
  console::SetColor(kLightGrey, kBlack);
  console::ClearScreen(2);
  console::PrintAt(5, 5, kYellow, kBlack, reason);
  console::PrintAt(7, 5, kLightGrey, kBlack, line7);
  console::PrintAt(8, 5, kLightGrey, kBlack, line8);
  console::Bell(3);
  console::Pause(kNoticePause);
}

}  // namespace

void ShowTitle() {
  console::ClearScreen();
  // Eighty blanks paint the whole row blue first; the title then overwrites it from column 25. In
  // the other order the blanks would wipe the title.
  console::PrintAt(1, 1, kLightCyan, kBlue, std::string(80, ' '));
  console::PrintAt(1, 25, kLightCyan, kBlue, "-Preparing Message for Zekview-               ^");
  console::PrintAt(25, 1, kYellow, kBlack,
                   "ZEKREP - files the message you are reading for Zekview");
}

void ShowWorking() {
  // Blinking is asked for by adding kBlink to the foreground colour.
  console::SetColor(kCyan + kBlink, kBlack);
  console::Locate(2, 5);
  console::PrintLine("Working...");
}

void ShowSavedCount(std::int64_t savedCount) {
  console::SetColor(kLightGrey, kBlack);
  console::Locate(3, 1);
  // The literals have no blanks beside the number, so any spacing there has to come from
  // NumberText. The line count and the refusal texts are joined the same way.
  console::PrintLine("You have saved" + datastore::NumberText(savedCount) +
                     "Messages this session.");
}

void ShowLineCount(std::int64_t lineCount) {
  console::SetColor(kGreen, kBlack);
  console::Locate(4, 1);
  // The empty line moves the output down one row, so the count stands on row 5 although the cursor
  // was set to row 4.
  console::PrintLine();
  console::PrintLine(datastore::NumberText(lineCount) + "lines in message.");
}

void ShowNotStartedByReader() {
  console::SetColor(kGreen, kBlack);
  console::ClearScreen();
  console::Locate(1, 1);
  for (std::string_view line : {
           " You cannot run this program by it's self.",
           " You must run it from your mail reader.",
           "",
           " If you are running it from your mail reader and you still get this",
           "error then you have set up something wrong.",
           "Please refer to the Zekview documents that came with the program.",
       }) {
    console::PrintLine(line);
  }
  console::PrintAt(20, 2, kGreen, kBlack, "Press any key to exit...");
  // This screen stays until a key is pressed instead of for kNoticePause, and the bell sounds only
  // after that key.
  console::WaitKeyPair();
  console::Bell(3);
}

void ShowMessageUnreadable(std::string_view reason) {
  ShowRefusal("CURRENT.MSG can't be read as a message!", reason, "Nothing was saved.");
}

void ShowMessageTooShort(std::int64_t lineCount) {
  ShowRefusal("CURRENT.MSG is too short to be a message!",
              "It holds" + datastore::NumberText(lineCount) +
                  "lines; a message has 7 header lines at least.",
              "Nothing was saved.");
}

void ShowSetupNotRun() {
  // The screen is not cleared here: RunCapture reaches this point with only the title drawn, and
  // that stays visible.
  console::PrintAt(5, 5, kYellow, kBlack, "You MUST run the 'SETUPZEK' program first!");
  console::Bell(3);
  console::Pause(kNoticePause);
}

void ShowMisdirectedRecord(const std::vector<std::string>& lines) {
  console::SetColor(kLightGrey, kBlack);
  console::ClearScreen(2);
  console::Locate(5, 5);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The first line is yellow like the reason of a refusal, the rest light grey. With no lines at
    // all, the closing sentence still prints in the light grey set above.
    console::SetColor(i == 0 ? kYellow : kLightGrey, kBlack);
    console::PrintLine(lines[i]);
  }
  console::PrintLine("Nothing was saved.");
  console::Bell(3);
  console::Pause(kNoticePause);
}

void ShowMustRunSetup() {
  console::SetColor(kLightGrey, kBlack);
  console::ClearScreen(2);
  // Unlike the refusals, this notice blinks and rings no bell.
  console::PrintAt(5, 5, kCyan + kBlink, kBlack, "You must run 'SETUPZEK' first.");
  console::Pause(kNoticePause);
}

void ShowCaptureBusy() {
  ShowRefusal("The capture files are busy!", "Another program is changing them; try again.",
              "Nothing was saved.");
}

void ShowNotRecovered() {
  ShowRefusal("The capture files could not be put back!",
              "An interrupted change is still to be undone; the next run tries again.",
              "Nothing was saved.");
}

void ShowCaptureFull() {
  // The number is built from kMostMessages, so the text follows the limit if that constant
  // changes.
  ShowRefusal("The capture file is full!",
              "It holds" + datastore::NumberText(datastore::kMostMessages) +
                  "messages, the most it can. View and file it first.",
              "Nothing was saved.");
}

void ShowNotSaved(std::string_view reason, bool restored) {
  // The reason is a string_view, which operator+ does not join to a std::string, hence the
  // explicit copy. The last row depends on restored: true says the saved messages are unchanged,
  // false warns that some files are not.
  ShowRefusal("Your message was NOT saved!", std::string("The disk said: ") + std::string(reason),
              restored ? "Your saved messages are as they were before."
                       : "Some files in the zekdat directory could not be put back.");
}

}  // namespace capture
