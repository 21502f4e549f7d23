// Wrapping and the joining of flowed text (soft line breaks, quote depth and the
// stuffed blank, as mail readers send them).
#include "qwk/TextShape.h"

#include <algorithm>
#include <string>

namespace qwk {

namespace {

constexpr std::string_view kSignatureSeparator = "-- ";
constexpr std::string_view kControlSequenceStart = "\x1b[";
// A quote so deep that its marks would leave little room is wrapped as plain text.
constexpr std::size_t kMostQuotePrefix = 40;

std::string ExpandTabs(std::string_view text, std::size_t startColumn) {
  std::string expanded;
  expanded.reserve(text.size());
  for (const char ch : text) {
    if (ch == '\t')
      expanded.append(kTabStop - (startColumn + expanded.size()) % kTabStop, ' ');
    else
      expanded += ch;
  }
  return expanded;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Adds the line prefix then text.
void AddJoined(capture::CapturedMessage& out, std::string_view prefix, std::string_view text) {
  out.bytes += prefix;
  capture::AddLine(out, text);
}

// Adds text in lines of at most kMostColumns, each after prefix (which holds no tab).
// Empty text is one line of the prefix alone.
void Wrap(std::string_view prefix, std::string_view text, capture::CapturedMessage& out) {
  std::string expanded;  // only a text with a tab needs a copy
  std::string_view rest = text;
  if (text.find('\t') != std::string_view::npos) {
    expanded = ExpandTabs(text, prefix.size());
    rest = expanded;
  }
  const std::size_t width = kMostColumns - prefix.size();
  while (rest.size() > width) {
    const std::size_t firstWord = rest.find_first_not_of(' ');
    if (firstWord == std::string_view::npos) {  // blanks alone: the line holds nothing
      rest = {};
      break;
    }
    if (firstWord > width) {  // a row of blanks alone would be a line of nothing
      rest.remove_prefix(firstWord);
      continue;
    }
    const std::size_t blank = rest.rfind(' ', width);
    std::string_view line = blank == std::string_view::npos
                                ? std::string_view()
                                : WithoutTrailingBlanks(rest.substr(0, blank));
    if (line.empty()) {
      line = rest.substr(0, width);
      rest.remove_prefix(width);
    } else {
      rest.remove_prefix(blank);
    }
    AddJoined(out, prefix, line);
    const std::size_t next = rest.find_first_not_of(' ');
    if (next == std::string_view::npos) return;
    rest.remove_prefix(next);
  }
  // A quoted empty line keeps its marks without the blank after them.
  if (rest.empty())
    capture::AddLine(out, WithoutTrailingBlanks(prefix));
  else
    AddJoined(out, prefix, rest);
}

struct FlowedLine {
  std::size_t depth = 0;     // quote marks
  std::string_view content;  // after the quote marks and the stuffed blank
  bool soft = false;         // ends in a blank: the paragraph goes on in the next line
};

FlowedLine ReadFlowed(std::string_view line) {
  FlowedLine flowed;
  flowed.depth = line.find_first_not_of('>');
  if (flowed.depth == std::string_view::npos) flowed.depth = line.size();
  flowed.content = line.substr(flowed.depth);
  if (!flowed.content.empty() && flowed.content.front() == ' ') flowed.content.remove_prefix(1);
  flowed.soft = !flowed.content.empty() && flowed.content.back() == ' ' &&
                flowed.content != kSignatureSeparator;
  return flowed;
}

bool Fits(std::string_view line) {
  if (line.size() <= kMostColumns && line.find('\t') == std::string_view::npos) return true;
  return Columns(line) <= kMostColumns;
}

void WrapLine(std::string_view line, capture::CapturedMessage& out) {
  if (Fits(line))
    capture::AddLine(out, line);
  else
    Wrap("", line, out);
}

void ShapeFlowed(std::span<const std::string_view> lines, capture::CapturedMessage& out) {
  for (std::size_t i = 0; i < lines.size();) {
    const FlowedLine first = ReadFlowed(lines[i]);
    std::string paragraph(first.content);
    bool soft = first.soft;
    for (++i; soft && i < lines.size(); ++i) {
      const FlowedLine next = ReadFlowed(lines[i]);
      if (next.depth != first.depth || next.content == kSignatureSeparator) break;
      paragraph += next.content;
      soft = next.soft;
    }
    if (first.depth == 0) {
      WrapLine(paragraph, out);
    } else if (first.depth > kMostQuotePrefix) {
      WrapLine(std::string(first.depth, '>') + " " + paragraph, out);
    } else {
      Wrap(std::string(first.depth, '>') + " ", paragraph, out);
    }
  }
}

// ANSI art: its escapes take no room where `A` draws it, and a break inside its lines
// would move the picture or cut a sequence.
bool DrawsWithEscapes(std::span<const std::string_view> lines) {
  return std::any_of(lines.begin(), lines.end(), [](std::string_view line) {
    return line.find(kControlSequenceStart) != std::string_view::npos;
  });
}

}  // namespace

std::size_t Columns(std::string_view line) {
  std::size_t columns = 0;
  for (const char ch : line) columns += ch == '\t' ? kTabStop - columns % kTabStop : 1;
  return columns;
}

void ShapeText(std::span<const std::string_view> lines, bool flowed,
               capture::CapturedMessage& out) {
  if (DrawsWithEscapes(lines)) {
    for (const std::string_view line : lines) capture::AddLine(out, line);
    return;
  }
  if (flowed) {
    ShapeFlowed(lines, out);
    return;
  }
  for (const std::string_view line : lines) WrapLine(line, out);
}

}  // namespace qwk
