// Reading CONTROL.DAT's lines; a damaged count only costs the conference names.
#include "qwk/ControlDat.h"

#include <vector>

#include "qwk/Fields.h"

namespace qwk {

namespace {

// Splits the text into lines and reads them by position: the name first, then the last conference
// index, then pairs of number and name. The pairs gather in a local map that is moved into the
// result after the last one is read, so a failure part way leaves conferenceNames empty and
// namesKnown false but keeps the BBS name.
constexpr std::size_t kCountLine = 11;

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Text without a final line feed ends here; text with one adds no empty line after it.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

ControlInfo ParseControlDat(std::string_view text) {
  ControlInfo info;
  const std::vector<std::string_view> lines = Lines(text);
  if (!lines.empty()) info.bbsName = std::string(Trimmed(lines[0]));
  if (lines.size() < kCountLine) return info;
  const std::optional<int> lastIndex = FieldNumber(lines[kCountLine - 1]);
  if (!lastIndex) return info;
  std::map<int, std::string> names;
  for (int i = 0; i <= *lastIndex; ++i) {
    // For i = 0 the number is lines[11] and the name lines[12]; for i = 1 they are lines[13] and
    // lines[14].
    const std::size_t numberLine = kCountLine + 2 * static_cast<std::size_t>(i);
    if (numberLine >= lines.size()) return info;
    const std::optional<int> number = FieldNumber(lines[numberLine]);
    if (!number) return info;
    // A name line missing at the end gives an empty name, and a repeated number keeps its later
    // name.
    names[*number] =
        numberLine + 1 < lines.size() ? std::string(Trimmed(lines[numberLine + 1])) : "";
  }
  info.conferenceNames = std::move(names);
  info.namesKnown = true;
  return info;
}

}  // namespace qwk
