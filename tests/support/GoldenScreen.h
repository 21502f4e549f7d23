// Golden screens: a rectangle of the screen model kept as a file under tests/golden,
// readable in an editor: its text rows (each code as its CP437 glyph, so code 0 and
// a blank look alike) and its attribute map, one letter a cell, with a legend of
// the attributes. Setting ZEK_UPDATE_GOLDEN=1 writes the files from the screens the
// tests make, instead of comparing.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/terminal/ScreenModel.h"

namespace zek_test {

struct ScreenArea {
  int top, left, bottom, right;  // rows 1-25 and columns 1-80, inclusive
};

// The file form of area, which lies on the screen. Attributes keep the letters that previous (an
// earlier form, possibly empty) gave them; new ones take the first free letter.
std::string GoldenScreenText(const term::ScreenModel& model, ScreenArea area,
                             std::string_view previous = "");

// Compares area with the golden file at path. An area off the screen, or holding more
// attributes than there are letters (62), is a failure; a mismatch lists the file's lines
// with the differing ones as expected (-) and actual (+). With ZEK_UPDATE_GOLDEN=1
// the file is written from the screen and the result is a success.
::testing::AssertionResult MatchesGoldenFile(const term::ScreenModel& model, ScreenArea area,
                                             const std::filesystem::path& path);

// MatchesGoldenFile with the running test's file: tests/golden/<suite>/<test>.txt,
// or <test>.<label>.txt for one of several screens of a test.
::testing::AssertionResult MatchesGoldenScreen(const term::ScreenModel& model, ScreenArea area,
                                               std::string_view label = "");

}  // namespace zek_test
