// Reading the index as the viewer checks it, the separator scan as the viewer indexes,
// and the one pass over the messages with the sequential reader.
#include "finder/FileSearch.h"

#include <algorithm>
#include <exception>

#include "common/datastore/LineReader.h"
#include "common/datastore/MessageStream.h"
#include "common/datastore/NumberFiles.h"
#include "finder/HeaderFields.h"
#include "platform/terminal/Cp437.h"

namespace finder {
namespace {

// The 16-bit counts and 31-bit offsets the viewer keeps (its index holds no more).
constexpr std::int64_t kMostMessages = datastore::kMostMessages;
constexpr std::int64_t kMostLines = 32767;
constexpr std::uint64_t kMostStart = 0x7FFFFFFF;

// Columns of a hit line: file, conference name, number, date, sender; the subject last.
constexpr std::size_t kLabelWidth = 12;
constexpr std::size_t kConferenceWidth = 16;
constexpr std::size_t kNumberWidth = 5;
constexpr std::size_t kDateWidth = 8;
constexpr std::size_t kFromWidth = 20;

// After how many messages the progress figure is brought up to date.
constexpr int kProgressStep = 256;

// The 0-based offset just after lines lines from a 0-based start; none when the file
// ends first.
std::optional<std::uint64_t> EndOfLines(dosfs::File& file, std::uint64_t start, int lines) {
  file.Seek(start);
  datastore::LineReader reader(file, 4096);
  std::string_view line;
  for (int n = 0; n < lines; ++n)
    if (!reader.NextView(line)) return std::nullopt;
  return start + reader.Offset();
}

// Why the index does not fit the file, empty when it does; starts and lineCounts are
// filled when it fits.
std::string CheckIndex(PreparedFile& file, const datastore::IndexFiles& index) {
  const std::vector<std::int64_t> count = datastore::ReadNumberList(index.mes);
  if (count.empty() || count[0] < 1 || count[0] > kMostMessages)
    return "no message count from 1 to 32767";
  const std::vector<std::int64_t> starts = datastore::ReadNumberList(index.rec);
  const std::vector<std::int64_t> lines = datastore::ReadNumberList(index.num);
  const auto messages = static_cast<std::size_t>(count[0]);
  if (starts.size() < messages) return "fewer positions than messages";
  if (lines.size() < messages) return "fewer line counts than messages";
  std::int64_t previous = 0;
  for (std::size_t n = 0; n < messages; ++n) {
    const bool startFits =
        starts[n] > previous && static_cast<std::uint64_t>(starts[n]) <= kMostStart &&
        (static_cast<std::uint64_t>(starts[n]) <= file.size || (file.size == 0 && starts[n] == 1));
    if (!startFits) return "a position outside the file or out of order";
    if (lines[n] < 1 || lines[n] > kMostLines) return "a line count not from 1 to 32767";
    previous = starts[n];
  }
  if (file.size == 0) {
    if (messages != 1 || lines[0] != 1) return "an empty file holds one message of one line";
  } else {
    const auto end = EndOfLines(file.text, static_cast<std::uint64_t>(starts[messages - 1] - 1),
                                static_cast<int>(lines[messages - 1]));
    if (!end) return "the file ends inside its last message";
    const bool full = messages == static_cast<std::size_t>(kMostMessages) || *end + 1 > kMostStart;
    if (*end < file.size && !full) return "text after the last message";
  }
  file.starts.resize(messages);
  file.lineCounts.resize(messages);
  for (std::size_t n = 0; n < messages; ++n) {
    file.starts[n] = static_cast<std::uint32_t>(starts[n] - 1);
    file.lineCounts[n] = static_cast<std::int32_t>(lines[n]);
  }
  return {};
}

// The messages as the viewer's scan cuts them: message 1 from the first line, each later
// one at a separator line (or after 32767 lines), up to 32767 messages below 2^31.
void ScanSeparators(PreparedFile& file) {
  file.starts.assign(1, 0);
  file.lineCounts.clear();
  file.text.Seek(0);
  datastore::LineReader reader(file.text);
  std::string_view line;
  reader.NextView(line);
  std::int32_t lines = 1;
  while (reader.NextView(line)) {
    if (line == datastore::kSeparatorLine || lines == kMostLines) {
      const std::uint64_t start = reader.LineStart();
      if (file.starts.size() == static_cast<std::size_t>(kMostMessages) || start + 1 > kMostStart)
        break;
      file.starts.push_back(static_cast<std::uint32_t>(start));
      file.lineCounts.push_back(lines);
      lines = 0;
    }
    ++lines;
  }
  file.lineCounts.push_back(lines);
}

// A field cut or padded to width columns (one a byte), then in UTF-8.
void AppendColumn(std::string& out, std::string_view field, std::size_t width) {
  const std::size_t shown = std::min(field.size(), width);
  for (char c : field.substr(0, shown)) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) {
      out += ' ';
    } else {
      term::AppendUtf8(out, term::Cp437ToUnicode(code));
    }
  }
  out.append(width - shown, ' ');
}

}  // namespace

PreparedFile PrepareFile(const SearchTarget& target) {
  PreparedFile file;
  file.label = target.label;
  file.text = dosfs::File(target.textPath, dosfs::OpenMode::Read);
  file.size = file.text.Size();
  if (!target.index) {
    file.indexProblem = "it has no index files";
    file.scan = true;
    return file;
  }
  try {
    const std::string why = CheckIndex(file, *target.index);
    if (!why.empty()) file.indexProblem = "its index does not fit the file (" + why + ")";
  } catch (const dosfs::DosFault& fault) {
    file.indexProblem = "its index cannot be read (" + std::string(fault.what()) + ")";
  }
  file.scan = !file.indexProblem.empty();
  return file;
}

std::string HitLine(std::string_view label, int number, std::span<const std::string_view> lines) {
  const HeaderFields fields = ReadHeaderFields(lines);
  std::string out;
  AppendColumn(out, label, kLabelWidth);
  out += ' ';
  AppendColumn(out, fields.conferenceName, kConferenceWidth);
  const std::string digits = std::to_string(number);
  out.append(kNumberWidth > digits.size() ? kNumberWidth - digits.size() + 1 : 1, ' ');
  out += digits;
  out += "  ";
  AppendColumn(out, fields.date, kDateWidth);
  out += "  ";
  AppendColumn(out, fields.from, kFromWidth);
  out += "  ";
  AppendColumn(out, fields.subject, fields.subject.size());
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += '\n';
  return out;
}

namespace {

// One pass over the messages as file.starts and file.lineCounts cut them; false when
// the file ends inside a message.
bool SearchMessages(PreparedFile& file, const FindQuery& query, FileOutcome& outcome,
                    std::atomic<std::uint64_t>& progressBytes, const HitLinesSink& sink) {
  // The stream takes the file's position as the offset of its first read.
  file.text.Seek(0);
  datastore::MessageStream stream(file.text);
  std::string scratch;
  std::uint64_t reported = 0;
  for (std::size_t n = 0; n < file.starts.size(); ++n) {
    if (!stream.Read(file.starts[n], file.lineCounts[n])) {
      outcome.problem = "the file ends inside message " + std::to_string(n + 1);
      return false;
    }
    const auto& lines = stream.Lines();
    if (MessageMatches(lines, query, scratch)) {
      ++outcome.hits;
      if (!query.countOnly) {
        outcome.hitLines += HitLine(file.label, static_cast<int>(n + 1), lines);
        if (outcome.hitLines.size() > kHitLinesHeld) sink(outcome.hitLines);
      }
    }
    if (n % kProgressStep == 0) {
      progressBytes += stream.End() - reported;
      reported = stream.End();
    }
  }
  progressBytes += file.size > reported ? file.size - reported : 0;
  return true;
}

}  // namespace

FileOutcome SearchPreparedFile(PreparedFile& file, const FindQuery& query,
                               std::atomic<std::uint64_t>& progressBytes,
                               const HitLinesSink& sink) {
  FileOutcome outcome;
  if (file.size == 0) {  // holds no message: the viewer shows its empty-file notice
    file.starts.clear();
    file.lineCounts.clear();
    return outcome;
  }
  try {
    if (file.scan) ScanSeparators(file);
    if (!SearchMessages(file, query, outcome, progressBytes, sink) && !file.scan) {
      // An index whose line counts run past the end of the file: cut it anew, as the
      // viewer does when its read of a message comes to the file's end. (Lines already
      // sunk stand; only a file of more hits than kHitLinesHeld holds can have any.)
      file.indexProblem = "its index does not fit the file (" + outcome.problem + ")";
      file.scan = true;
      outcome = FileOutcome{};
      ScanSeparators(file);
      SearchMessages(file, query, outcome, progressBytes, sink);
    }
  } catch (const std::exception& fault) {  // a DosFault, or memory that ran out
    outcome.problem = fault.what();
  }
  return outcome;
}

}  // namespace finder
