// The index read and checked, or the file scanned, as the viewer does it, and the one
// pass over the messages with the sequential reader.
#include "finder/FileSearch.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/datastore/MessageIndex.h"
#include "common/datastore/MessageStream.h"
#include "common/datastore/NumberFiles.h"
#include "finder/HeaderFields.h"
#include "platform/terminal/Cp437.h"

namespace finder {
namespace {

// Columns of a hit line: file, conference name, number, date, sender; the subject last.
constexpr std::size_t kLabelWidth = 12;
constexpr std::size_t kConferenceWidth = 16;
constexpr std::size_t kNumberWidth = 5;
constexpr std::size_t kDateWidth = 8;
constexpr std::size_t kFromWidth = 20;

// After how many messages the progress figure is brought up to date.
constexpr int kProgressStep = 256;

// The messages of lists, at the 0-based offsets the message stream takes; the lists'
// memory is taken over, not copied.
void TakeLists(PreparedFile& file, datastore::IndexLists&& lists) {
  for (std::uint32_t& start : lists.starts) --start;
  file.starts = std::move(lists.starts);
  file.lineCounts = std::move(lists.lineCounts);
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
    // The count first: one that is no count is the reason given, whatever the lists are.
    datastore::IndexNumbers numbers;
    numbers.count = datastore::ReadNumberList(target.index->mes);
    std::optional<datastore::IndexMisfit> misfit = datastore::CheckIndexCount(numbers.count);
    datastore::IndexLists lists;
    if (!misfit) {
      numbers.starts = datastore::ReadNumberList(target.index->rec);
      numbers.lineCounts = datastore::ReadNumberList(target.index->num);
      misfit = datastore::FitIndex(numbers, file.text, file.size, lists);
    }
    if (misfit) {
      file.indexProblem = "its index does not fit the file (" + std::string(misfit->why) + ")";
    } else {
      TakeLists(file, std::move(lists));
    }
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
    if (file.scan) TakeLists(file, datastore::ScanSeparators(file.text));
    if (!SearchMessages(file, query, outcome, progressBytes, sink) && !file.scan) {
      // An index whose line counts run past the end of the file: cut it anew, as the
      // viewer does when its read of a message comes to the file's end. (Lines already
      // sunk stand; only a file of more hits than kHitLinesHeld holds can have any.)
      file.indexProblem = "its index does not fit the file (" + outcome.problem + ")";
      file.scan = true;
      outcome = FileOutcome{};
      TakeLists(file, datastore::ScanSeparators(file.text));
      SearchMessages(file, query, outcome, progressBytes, sink);
    }
  } catch (const std::exception& fault) {  // a DosFault, or memory that ran out
    outcome.problem = fault.what();
  }
  return outcome;
}

}  // namespace finder
