// A message's text shaped at import, so that every program that shows, prints or files
// it sees lines of at most 79 columns and nothing of the text is lost.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "common/capture/CapturedMessage.h"

namespace qwk {

inline constexpr std::size_t kMostColumns = 79;
// Tabs stand at every 8th column, as the viewer shows them.
inline constexpr std::size_t kTabStop = 8;

// The columns line takes on the screen, its tabs expanded.
std::size_t Columns(std::string_view line);

// The text lines shaped. Flowed text (soft line breaks: a line ending in a blank goes
// on in the next, the signature separator "-- " excepted) is joined into paragraphs
// of one quote depth, and each is wrapped at blanks with its quote marks ahead of
// every line. Any other line longer than 79 columns is wrapped at its last blank at or
// before column 80 (a blank there ends a full line); a word longer than 79 columns is
// cut at 79 and goes on in the next line.
// Lines that fit stay exactly as they are; only blanks are dropped, at the breaks.
// A message that draws with ANSI escapes ("ESC [") keeps every line as it is, for the
// ANSI display to draw as its author laid it out.
// The shaped lines are added to out.
void ShapeText(std::span<const std::string_view> lines, bool flowed, capture::CapturedMessage& out);

}  // namespace qwk
