// The index of a message file as its ".rec" and ".num" files hold it: where each
// message begins and how many lines it has. Two ways to get one: the index files,
// checked against the file before they are trusted, and the scan that cuts the file at
// its separator lines. The viewer and zekfind both use them, so both cut a file alike.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "common/datastore/DataFiles.h"
#include "platform/dosfs/dosfs.h"

namespace datastore {

// Offsets in ".rec" stay below 2^31, so a message must start below that.
inline constexpr std::uint64_t kMostMessageStart = 0x7FFFFFFF;

// The messages of a file, one entry each, in file order.
struct IndexLists {
  std::vector<std::uint32_t> starts;     // 1-based byte position of the message's first line
  std::vector<std::int32_t> lineCounts;  // lines of the message, its first line included
  // The file holds more than the index reaches: text beyond the last indexed message
  // (a file of more messages than an index can count).
  bool partial = false;
};

// The numbers of ".mes", ".rec" and ".num" as read, before any check.
struct IndexNumbers {
  std::vector<std::int64_t> count;
  std::vector<std::int64_t> starts;
  std::vector<std::int64_t> lineCounts;
};

// Reads the three index files. Throws dosfs::DosFault (kFileNotFound for a missing one).
IndexNumbers ReadIndexNumbers(const IndexFiles& files);

// Where a misfit shows: one of the index files, or the message file itself.
enum class IndexPart { Count, Starts, LineCounts, MessageFile };

// Why an index does not fit its file, in words for a fault message.
struct IndexMisfit {
  IndexPart part;
  std::string_view why;
};

// The check of the count alone: 1 to kMostMessages.
std::optional<IndexMisfit> CheckIndexCount(const std::vector<std::int64_t>& count);

// The checks that need no message file: the count is 1 to kMostMessages and both lists
// hold that many entries (more are no harm).
std::optional<IndexMisfit> CheckIndexNumbers(const IndexNumbers& numbers);

// Every check against text, of size bytes: those of CheckIndexNumbers, then the starts
// rise within the file, the line counts are 1 to kMostMessageLines, and the last message
// ends at the end of the file (or, with a full index, short of it: partial). An empty
// file fits only the index of one message of one line at 1. When the index fits, lists
// holds it. Moves text's position; read faults raise dosfs::DosFault.
std::optional<IndexMisfit> FitIndex(const IndexNumbers& numbers, dosfs::File& text,
                                    std::uint64_t size, IndexLists& lists);

// Told the number of messages found so far: 1 at the start, then at every new one.
using ScanProgress = std::function<void(int messageCount)>;

// Cuts text, from its first byte, into messages: message 1 begins at byte 1 whatever
// its first line holds, every later SeparatorLine begins a new one, and a message
// reaching kMostMessageLines lines goes on as a new one, so that every line stays within
// reach. No message is begun past kMostMessages or kMostMessageStart; the rest of such a
// file is left out (partial). An empty file is one message of one line.
IndexLists ScanSeparators(dosfs::File& text, const ScanProgress& progress = {});

}  // namespace datastore
