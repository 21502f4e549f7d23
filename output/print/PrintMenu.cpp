// The menus of P and W and what leads from them into a batch.
#include "output/print/PrintMenu.h"

#include <array>
#include <string>

#include "common/console/LineInput.h"
#include "common/console/Menu.h"
#include "common/console/Windows.h"
#include "common/console/console.h"
#include "output/print/Batches.h"
#include "output/print/OutputStream.h"
#include "platform/text/Ascii.h"
#include "session/ColumnSweep.h"
#include "session/MessageColours.h"

namespace output {
namespace {

using namespace console::colours;
using viewer::Next;
using viewer::Session;

// Where the two menus differ.
struct MenuLook {
  int sweepCol;
  int panelLeft, panelRight;
  std::string_view title;
  int hintCol;
  int itemsLeft, itemsRight;
};

constexpr MenuLook kPrintLook{44, 30, 58, " Print Menu ", 34, 32, 58};
constexpr MenuLook kSaveLook{54, 42, 70, " Save to Disk ", 46, 44, 70};

constexpr int kPanelTop = 3;
constexpr int kPanelBottom = 12;
constexpr int kHintRow = 11;
constexpr int kFirstItemRow = 5;
// Number of the last item, "Quit (ESC)". The four before it match the values 1 to 4 of Selection,
// so the items, this number and the enum have to change together.
constexpr int kQuit = 5;
constexpr int kNoticeTicks = 54;
constexpr int kQuestionCol = 34;

bool CurrentIsMarked(const Session& session) {
  return session.index.MsgState[session.current.CurrentMsg] == viewer::MsgStateValue::Marked;
}

// Hands back MenuSelect's number as it is; telling a batch from a quit is left to the caller. The
// mark is read once, so the sweep and the panel's shadow agree.
int ShowMenu(const Session& session, const MenuLook& look) {
  const bool marked = CurrentIsMarked(session);
  viewer::ColumnSweep(look.sweepCol, marked);
  console::DrawPanel(
      kPanelTop, look.panelLeft, kPanelBottom, look.panelRight,
      {.fg = kRed, .bg = kCyan, .shadowColour = marked ? kDarkGrey : kBlue, .grow = 1}, look.title);
  console::PrintAt(kHintRow, look.hintCol, kLightGrey, kBlack, "Use \x18 and \x19 to select");
  static const std::array<std::string, 5> kItems = {"(THIS) message", "All (MARKED) messages",
                                                    "All (BUT) Marked messages", "(ALL) messages)",
                                                    "Quit (ESC)"};
  return console::MenuSelect(kItems, "C", look.itemsLeft, look.itemsRight, kFirstItemRow,
                             {.fg = kRed, .bg = kCyan, .barFg = kYellow, .barBg = kBlack});
}

// Folded to capitals first, so a file opened as "myzek.txt" counts as the save file too.
bool ViewingSaveFile(const Session& session) {
  return ascii::UpperCased(session.state.CurrentFile) == kSaveFile;
}

void Refuse(Session& session) {
  console::PrintAt(15, kQuestionCol, kYellow, kBlue, "Sorry " + session.state.UserName);
  console::PrintAt(16, kQuestionCol, kYellow, kBlue, "Can't manipulate this file.");
  console::Bell(3);
  console::Pause(kNoticeTicks);
}

// R replaces the old file; any other answer, ESC too, appends to it. The old file goes
// only with the save's own change, so a save refused or failed keeps it.
SaveOver AskAddOrReplace() {
  console::PrintAt(17, 28, kYellow, kBlue, "(ESC) = ADD");
  console::PrintAt(15, kQuestionCol, kYellow, kBlue, "Add to or Replace current file?  A/R ");
  // The buffer is shared with the other prompts and its contents are offered as the answer, so an
  // old R must not be left in it.
  console::InputBuffer.clear();
  console::LineInput(1, console::InputBuffer, 1);
  return ascii::UpperCased(console::InputBuffer) == "R" ? SaveOver::Replace : SaveOver::Add;
}

}  // namespace

Next PrintOrSaveMenu(Session& session) {
  const bool saving = session.viewer.WriteMode == viewer::WriteTarget::Disk;
  // Taken before the text is dimmed, so the restores below bring the message back undimmed,
  // without menu, notice or question.
  console::SaveScreen(session.state.ScreenSaveA);
  viewer::DimMessageText(session);
  const int choice = ShowMenu(session, saving ? kSaveLook : kPrintLook);

  // Settled before the question and the batch, so a refused save leaves the file being viewed
  // untouched.
  if (saving && ViewingSaveFile(session)) {
    Refuse(session);
    console::RestoreScreen(session.state.ScreenSaveA);
    session.viewer.WriteMode = viewer::WriteTarget::Printer;
    return Next::WaitKey;
  }
  const bool chosen = choice >= 1 && choice < kQuit;
  // Printing never asks, and a save that finds no MYZEK.TXT goes on with Add, which creates it.
  const SaveOver saveOver =
      saving && chosen && dosfs::Exists(kSaveFile) ? AskAddOrReplace() : SaveOver::Add;
  console::RestoreScreen(session.state.ScreenSaveA);
  if (!chosen) {
    // The ways out without a batch put Printer back; the path below leaves WriteMode alone, since
    // RunBatch reads it to tell a save from a print.
    session.viewer.WriteMode = viewer::WriteTarget::Printer;
    return Next::WaitKey;
  }
  console::SetGraphicsMode();
  // The choice is 1 to 4 here, so the cast gives a named Selection: 3 becomes AllButMarked.
  return RunBatch(session, static_cast<Selection>(choice), saveOver);
}

}  // namespace output
