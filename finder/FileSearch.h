// One message file searched in one pass: its index files cut the messages when they
// fit the file (the checks the viewer makes before it trusts an index), else the file
// is scanned for its separators first, as the viewer would index it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/datastore/DataFiles.h"
#include "finder/FindQuery.h"
#include "platform/dosfs/dosfs.h"

namespace finder {

// A file to search: the name the list shows (a conference's base name, the capture
// file's name), its DOS path and its index files (none: scan it).
struct SearchTarget {
  std::string label;
  std::string textPath;
  std::optional<datastore::IndexFiles> index;
};

// A file opened and its index read and checked, ready for a worker. Made where the
// file services run (they are not shared between threads); searched anywhere.
struct PreparedFile {
  std::string label;
  dosfs::File text;
  std::uint64_t size = 0;
  std::vector<std::uint32_t> starts;  // 0-based offset of each message
  std::vector<std::int32_t> lineCounts;
  std::string indexProblem;  // why the index is not used, empty when it is
  bool scan = false;         // cut the file at its separators
};

// Opens target's file and reads its index. Throws dosfs::DosFault when the file
// cannot be read; an index that cannot be read or does not fit only sets scan.
PreparedFile PrepareFile(const SearchTarget& target);

struct FileOutcome {
  std::string hitLines;  // one line per matching message, in message order (those not sunk)
  int hits = 0;
  std::string problem;  // a read fault part-way, empty when the whole file was searched
};

// Takes the hit lines gathered so far (and empties them) once they pass kHitLinesHeld,
// so a file where every message matches holds no more than that.
using HitLinesSink = std::function<void(std::string& hitLines)>;
constexpr std::size_t kHitLinesHeld = 256 * 1024;

// Searches the prepared file; every message read adds its bytes to progressBytes. The
// lines left at the end are in the outcome.
FileOutcome SearchPreparedFile(PreparedFile& file, const FindQuery& query,
                               std::atomic<std::uint64_t>& progressBytes, const HitLinesSink& sink);

// The line of one hit: file, conference name, message number, date, sender and subject
// in aligned columns, in UTF-8.
std::string HitLine(std::string_view label, int number, std::span<const std::string_view> lines);

}  // namespace finder
