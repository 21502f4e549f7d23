// The picker's key table over its list state (K rows, first, bar, count),
// case by case from a given view.
#include <gtest/gtest.h>

#include <string>

#include "common/console/Keys.h"
#include "common/dialogs/PickerList.h"

namespace {

using dialogs::DecodeAfterCtrlQ;
using dialogs::DecodePickerKey;
using dialogs::MovePicker;
using dialogs::PickerKey;
using dialogs::PickerView;
using namespace console::keys;

// A key is a character code and a scan code, and decoding has to look at the right half. The
// control letters share actions with the cursor keys, so both forms are listed for Up, Down, PgUp
// and PgDn.
TEST(DecodePickerKey, KnowsEveryKeyOfTheTable) {
  struct Case {
    term::KeyPair key;
    PickerKey expected;
  };
  // The Other rows are near misses: plain e and q are not Ctrl-E and Ctrl-Q, and {0, 5} has
  // Ctrl-E's character code 5 in the scan half, where it must not count.
  const Case cases[] = {
      {kUp, PickerKey::Up},
      {kCtrlE, PickerKey::Up},
      {kDown, PickerKey::Down},
      {kCtrlX, PickerKey::Down},
      {kPgUp, PickerKey::PgUp},
      {kCtrlR, PickerKey::PgUp},
      {kPgDn, PickerKey::PgDn},
      {kCtrlC, PickerKey::PgDn},
      {kHome, PickerKey::Home},
      {kEnd, PickerKey::End},
      {kCtrlPgUp, PickerKey::CtrlPgUp},
      {kCtrlPgDn, PickerKey::CtrlPgDn},
      {kCtrlQ, PickerKey::CtrlQ},
      {kEnter, PickerKey::Enter},
      {kEsc, PickerKey::Esc},
      {{'e', 18}, PickerKey::Other},
      {{'q', 16}, PickerKey::Other},
      {kF1, PickerKey::Other},
      {{0, 5}, PickerKey::Other},
      {{' ', 57}, PickerKey::Other},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodePickerKey(c.key), c.expected)
        << "ascii " << int{c.key.ascii} << " scan " << int{c.key.scan};
}

// After Ctrl-Q, Ctrl-C and Ctrl-R jump to the end and the top instead of paging. Keys that have a
// meaning of their own, such as PgDn or Esc, decode to Other here, so the prefix uses them up.
TEST(DecodeAfterCtrlQ, OnlyTheControlCharactersCount) {
  EXPECT_EQ(DecodeAfterCtrlQ(kCtrlC), PickerKey::CtrlPgDn);
  EXPECT_EQ(DecodeAfterCtrlQ(kCtrlR), PickerKey::CtrlPgUp);
  for (term::KeyPair other : {term::KeyPair{'c', 46}, term::KeyPair{'C', 46},
                              term::KeyPair{'r', 19}, kCtrlPgDn, kPgDn, kEsc})
    EXPECT_EQ(DecodeAfterCtrlQ(other), PickerKey::Other) << int{other.ascii};
}

// One step of the list: MovePicker takes a key and a view and returns the new view, so a case
// needs no screen and no files.
struct MoveCase {
  const char* what;
  // first and bar count from 1, and the bar is a row of the window, not a name: {12, 19, 4, 30}
  // stands on name 19 + 4 - 1 = 22.
  PickerView before;  // rows, first, bar, count
  PickerKey key;
  PickerView after;
};

TEST(MovePicker, FollowsTheKeyTable) {
  // With 30 names in 12 rows, first can be at most 30 - 12 + 1 = 19. PgDn from 13 would reach 25
  // and stops at 19; PgUp from 19 gives 7, and from 7 it stops at 1. Paging leaves the bar on its
  // row. With 5 names first stays 1 and the bar goes no lower than row 5, so it does not reach an
  // empty row.
  const MoveCase cases[] = {
      {"12 names: Down on the last row stays", {12, 1, 12, 12}, PickerKey::Down, {12, 1, 12, 12}},
      {"Down moves the bar", {12, 1, 3, 30}, PickerKey::Down, {12, 1, 4, 30}},
      {"Down on the last row scrolls", {12, 1, 12, 30}, PickerKey::Down, {12, 2, 12, 30}},
      {"Down past the last name stays", {12, 19, 12, 30}, PickerKey::Down, {12, 19, 12, 30}},
      {"Down stops on the last of 5 names", {12, 1, 5, 5}, PickerKey::Down, {12, 1, 5, 5}},
      {"Up moves the bar", {12, 19, 4, 30}, PickerKey::Up, {12, 19, 3, 30}},
      {"Up on row 1 scrolls back", {12, 19, 1, 30}, PickerKey::Up, {12, 18, 1, 30}},
      {"Up at the top stays", {12, 1, 1, 30}, PickerKey::Up, {12, 1, 1, 30}},
      {"PgDn to the second page", {12, 1, 1, 30}, PickerKey::PgDn, {12, 13, 1, 30}},
      {"PgDn to the last full page", {12, 13, 1, 30}, PickerKey::PgDn, {12, 19, 1, 30}},
      {"PgDn on the last page stays", {12, 19, 1, 30}, PickerKey::PgDn, {12, 19, 1, 30}},
      {"PgDn with fewer names than rows", {12, 1, 3, 5}, PickerKey::PgDn, {12, 1, 3, 5}},
      {"PgDn keeps the bar on a name", {12, 2, 12, 13}, PickerKey::PgDn, {12, 2, 12, 13}},
      {"PgUp a page back", {12, 19, 5, 30}, PickerKey::PgUp, {12, 7, 5, 30}},
      {"PgUp to the top", {12, 7, 5, 30}, PickerKey::PgUp, {12, 1, 5, 30}},
      {"PgUp at the top stays", {12, 1, 5, 30}, PickerKey::PgUp, {12, 1, 5, 30}},
      {"Home keeps the list where it is", {12, 10, 7, 30}, PickerKey::Home, {12, 10, 1, 30}},
      {"End on the last page", {12, 19, 3, 30}, PickerKey::End, {12, 19, 12, 30}},
      {"End on a full page", {12, 2, 3, 30}, PickerKey::End, {12, 2, 12, 30}},
      {"End with 5 names", {12, 1, 1, 5}, PickerKey::End, {12, 1, 5, 5}},
      {"Ctrl-PgUp to the top", {12, 19, 4, 30}, PickerKey::CtrlPgUp, {12, 1, 1, 30}},
      {"Ctrl-PgDn to the last name", {12, 1, 3, 30}, PickerKey::CtrlPgDn, {12, 19, 12, 30}},
      {"Ctrl-PgDn with 5 names", {12, 1, 1, 5}, PickerKey::CtrlPgDn, {12, 1, 5, 5}},
      {"Ctrl-PgDn with one name", {12, 1, 1, 1}, PickerKey::CtrlPgDn, {12, 1, 1, 1}},
      {"other keys change nothing", {12, 4, 4, 30}, PickerKey::Other, {12, 4, 4, 30}},
  };
  // The whole view is compared, so a key that also changes a field it should leave alone fails.
  for (const MoveCase& c : cases) EXPECT_EQ(MovePicker(c.key, c.before), c.after) << c.what;
}

}  // namespace
