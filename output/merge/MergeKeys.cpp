// The merge loop's rows: the tag keys, merge printing, the moving keys and ESC.
#include "output/merge/MergeKeys.h"

#include "common/console/console.h"
#include "output/end/EndOfSession.h"
#include "output/marks/Marks.h"
#include "output/merge/MergePrint.h"

namespace output {
namespace {

using namespace console::keys;

// The result is the same whether or not tags remain, because DimAndUntag has already brought
// MergeMode up to date.
Next Untag(Session& s) {
  DimAndUntag(s);
  return Next::WaitKey;
}
Next Tag(Session& s) {
  TagForMerge(s);
  return Next::WaitKey;
}
// A user who stays is back in the merge loop by way of its warning.
Next EndSession(Session& s) {
  s.viewer.ForcedExit = true;
  // Only Next::End is passed on; whatever else the question returns leads to the warning and the
  // merge loop.
  if (EndQuestion(s, s.viewer.ForcedExit) == Next::End) return Next::End;
  MergeWarning(s);
  return Next::MergeLoop;
}

// Order matters for the two X rows: the conditional one must come first, since the second accepts
// X in any state and would hide Untag. Navigation rows have a null action, so check the navigation
// flag before calling it.
constexpr MergeRow kRows[] = {
    {Char('X'), "X", CurrentIsTagged, false, Untag},
    {Char('X'), "X", nullptr, false, Tag},
    {kAltX, "Alt+X", nullptr, false, MergePrint},
    {kLeft, "Left", nullptr, true, nullptr},
    {kRight, "Right", nullptr, true, nullptr},
    {Char('G'), "G", nullptr, true, nullptr},
    {kEnter, "Enter", nullptr, true, nullptr},
    {kPgDn, "PgDn", nullptr, true, nullptr},
    {Char('-'), "-", nullptr, true, nullptr},
    {Char('+'), "+", nullptr, true, nullptr},
    {kInsert, "Ins", nullptr, true, nullptr},
    {kDelete, "Del", nullptr, true, nullptr},
    {kUp, "Up", nullptr, true, nullptr},
    {kDown, "Down", nullptr, true, nullptr},
    {kPgUp, "PgUp", nullptr, true, nullptr},
    {kHome, "Home", nullptr, true, nullptr},
    {kEnd, "End", nullptr, true, nullptr},
    {kEsc, "Esc", nullptr, false, EndSession},
};

}  // namespace

std::span<const MergeRow> MergeKeyTable() {
  return kRows;
}

const MergeRow* FindMergeRow(const Session& session, std::string_view key) {
  for (const MergeRow& row : kRows) {
    if (console::KeyText(row.key) != key) continue;
    // A failed condition moves on to later rows instead of ending the search: X on an untagged
    // message passes over Untag and reaches Tag. The pointer returned refers to the constant
    // table, so the caller has nothing to free.
    if (row.condition != nullptr && !row.condition(session)) continue;
    return &row;
  }
  return nullptr;
}

}  // namespace output
