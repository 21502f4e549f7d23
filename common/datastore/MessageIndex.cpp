// MessageIndex: the checks in the order the fault names them, and the scan in one pass
// that sees every line in place.
#include "common/datastore/MessageIndex.h"

#include <string_view>

#include "common/datastore/LineReader.h"
#include "common/datastore/NumberFiles.h"

namespace datastore {
namespace {

// The 0-based offset just after lines lines from a 1-based start; none when the file
// ends first.
std::optional<std::uint64_t> EndOfLines(dosfs::File& file, std::uint64_t start, int lines) {
  // The start is 1-based as the index stores it, while Seek takes a 0-based offset.
  file.Seek(start - 1);
  LineReader reader(file, 4096);
  std::string_view line;
  for (int n = 0; n < lines; ++n)
    if (!reader.NextView(line)) return std::nullopt;
  // The reader counts from where the seek left it, so the message's own offset is added back. With
  // start 101 and lines taking 50 bytes the result is 150, which makes 151 the 1-based start of
  // whatever follows.
  return start - 1 + reader.Offset();
}

}  // namespace

IndexNumbers ReadIndexNumbers(const IndexFiles& files) {
  IndexNumbers numbers;
  numbers.count = ReadNumberList(files.mes);
  numbers.starts = ReadNumberList(files.rec);
  numbers.lineCounts = ReadNumberList(files.num);
  return numbers;
}

std::optional<IndexMisfit> CheckIndexCount(const std::vector<std::int64_t>& count) {
  // The empty test comes first because count[0] does not exist in an empty list. Numbers after the
  // first are ignored.
  if (count.empty() || count[0] < 1 || count[0] > kMostMessages)
    return IndexMisfit{IndexPart::Count, "no message count from 1 to 32767"};
  return std::nullopt;
}

std::optional<IndexMisfit> CheckIndexNumbers(const IndexNumbers& numbers) {
  if (const auto misfit = CheckIndexCount(numbers.count)) return misfit;
  // The cast relies on the count check above: a negative count would turn into a huge size here.
  const auto messages = static_cast<std::size_t>(numbers.count[0]);
  if (numbers.starts.size() < messages)
    return IndexMisfit{IndexPart::Starts, "fewer positions than messages"};
  if (numbers.lineCounts.size() < messages)
    return IndexMisfit{IndexPart::LineCounts, "fewer line counts than messages"};
  return std::nullopt;
}

std::optional<IndexMisfit> FitIndex(const IndexNumbers& numbers, dosfs::File& text,
                                    std::uint64_t size, IndexLists& lists) {
  if (const auto misfit = CheckIndexNumbers(numbers)) return misfit;
  const auto messages = static_cast<std::size_t>(numbers.count[0]);
  std::int64_t previous = 0;
  for (std::size_t n = 0; n < messages; ++n) {
    const std::int64_t start = numbers.starts[n];
    const std::int64_t lines = numbers.lineCounts[n];
    // Starting from previous = 0, the first comparison refuses zero, negative and repeated starts,
    // so the later cast to unsigned cannot wrap. With size 100 a start of 100 passes and 101 does
    // not; an empty file still lets start 1 through.
    const bool startFits = start > previous && start <= std::int64_t{kMostMessageStart} &&
                           (static_cast<std::uint64_t>(start) <= size || (size == 0 && start == 1));
    if (!startFits)
      return IndexMisfit{IndexPart::Starts, "a position outside the file or out of order"};
    if (lines < 1 || lines > kMostMessageLines)
      return IndexMisfit{IndexPart::LineCounts, "a line count not from 1 to 32767"};
    previous = start;
  }

  bool partial = false;
  if (size == 0) {
    if (messages != 1 || numbers.lineCounts[0] != 1)
      return IndexMisfit{IndexPart::MessageFile, "an empty file holds one message of one line"};
  } else {
    // Only the last message is read, so the cost does not grow with the number of messages.
    const std::optional<std::uint64_t> end =
        EndOfLines(text, static_cast<std::uint64_t>(numbers.starts[messages - 1]),
                   static_cast<int>(numbers.lineCounts[messages - 1]));
    if (!end) return IndexMisfit{IndexPart::MessageFile, "the file ends inside its last message"};
    // Full means no further message could be indexed: either the count is used up, or the next
    // start, *end + 1, would pass the limit. An end of 0x7FFFFFFF would need start 0x80000000.
    const bool full = messages == std::size_t{kMostMessages} || *end + 1 > kMostMessageStart;
    if (*end < size && !full)
      return IndexMisfit{IndexPart::MessageFile, "text after the last message"};
    partial = *end < size;
  }

  // The lists are filled only after the last check, so a misfit leaves the caller's lists
  // untouched. The checked ranges also make the narrowing to 32 bits lossless.
  lists.starts.assign(numbers.starts.begin(), numbers.starts.begin() + messages);
  lists.lineCounts.assign(numbers.lineCounts.begin(), numbers.lineCounts.begin() + messages);
  lists.partial = partial;
  return std::nullopt;
}

IndexLists ScanSeparators(dosfs::File& text, const ScanProgress& progress) {
  text.Seek(0);
  LineReader reader(text);
  std::string_view line;  // seen in place: the scan copies no line
  reader.NextView(line);
  IndexLists lists;
  lists.starts = {1};
  std::int32_t lines = 1;
  if (progress) progress(1);

  while (reader.NextView(line)) {
    if (line == kSeparatorLine || lines == kMostMessageLines) {
      // The line's own first byte, whatever the line ends of the file are.
      const std::uint64_t start = reader.LineStart() + 1;
      // Leaving before either list changes keeps the current message's count intact for the push
      // after the loop.
      if (lists.starts.size() == std::size_t{kMostMessages} || start > kMostMessageStart) {
        lists.partial = true;
        break;
      }
      lists.starts.push_back(static_cast<std::uint32_t>(start));
      // This closes the previous message, so starts stays one entry longer than lineCounts until
      // the loop is over. For lines A, B, separator, C the counts become 2 and 2, the separator
      // belonging to the second message.
      lists.lineCounts.push_back(lines);
      lines = 0;
      if (progress) progress(static_cast<int>(lists.starts.size()));
    }
    ++lines;
  }
  lists.lineCounts.push_back(lines);
  return lists;
}

}  // namespace datastore
